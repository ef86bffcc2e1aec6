// Game 1's pieces: obstacles, ground and scenery, as templates.
#pragma once

#include "engine/core/prefab.h"
#include "engine/render/material.h"

namespace moxel {

struct Game01Tuning;

// The materials of one scene build (made per build, never shared between engines).
struct Game01Materials {
  engine::MaterialPtr blocks[4], cap, grass, soil, rock, moss, stone, hill, snow;
  static Game01Materials Make();
};

engine::Prefab Game01Obstacle(float gapHeight, const Game01Materials& mats);
engine::Prefab Game01Ground(const Game01Materials& mats);
engine::Prefab Game01Cliff(const Game01Materials& mats);
engine::Prefab Game01Rock(const Game01Materials& mats);
engine::Prefab Game01Mountain(const Game01Materials& mats);

}  // namespace moxel
