// Game 1's pieces: obstacles, ground, scenery and the hit effect, as templates.
#pragma once

#include "engine/core/prefab.h"

namespace moxel {

struct Game01Tuning;

engine::Prefab Game01Obstacle(float gapHeight);
engine::Prefab Game01Ground();
engine::Prefab Game01Cliff();
engine::Prefab Game01Rock();
engine::Prefab Game01Mountain();
engine::Prefab Game01HitEffect();

}  // namespace moxel
