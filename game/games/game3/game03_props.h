// Game 3's pieces: the platform rows, the water with its flowing ripples and its trigger zone,
// the banks, the landing puff, the splash and the bear's two clips.
#pragma once

#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"

namespace engine {
class Engine;
class GameObject;
class Animation;
}  // namespace engine

namespace moxel {

// The materials of one scene build (made per build, never shared between engines).
struct Game03Materials {
  engine::MaterialPtr water, ripple, stone, stoneDark, moss, foam, flower, grass, sand, bankRock, trunk,
      leaves, leavesLight, reed, hill, farHill;
  static Game03Materials Make();
};

// Platform sizes: the collider's top is the landing surface at the row's y.
struct Game03PlatformSize {
  float width = 2.8f;   // x
  float depth = 2.8f;   // z
  float height = 1.1f;  // from the top down into the water
};

// "Platform Row (nn)" > "Platform Parent (nn)" > "Platform (nn)" (tag "Obstacle", its collider,
// the stone's renderer and G03_Platform). Returns the row.
engine::GameObject& BuildGame03PlatformRow(engine::Engine& engine, engine::GameObject* parent, int slot,
                                           const Game03PlatformSize& size, const Game03Materials& mats);

// The water's surface at y (the ripple layer under "Water" flows one tile per period).
struct Game03Water {
  engine::GameObject* root;
  engine::GameObject* ripples;  // carries the water tween
  engine::GameObject* surface;  // the trigger zone under the platforms
};
Game03Water BuildGame03Water(engine::Engine& engine, float surfaceY, float tile, const Game03Materials& mats);

// Grass banks on both sides beyond |x| = halfWidth, trees, reeds, far hills.
void BuildGame03Banks(engine::Engine& engine, float halfWidth, float surfaceY, const Game03Materials& mats);

// The landing puff ("Jump Smoke"), waiting at height y.
engine::GameObject& BuildGame03Smoke(engine::Engine& engine, float y);

// Cloned where the bear falls in; waterDrop is how far below the clone's origin the water is.
engine::Prefab Game03Splash(float waterDrop);

// "G03_Jump" (a squash at the low point, arms up) and "G03_SadFace" on the cube bear's player.
void AddGame03BearClips(engine::Animation& bearAnimation);

}  // namespace moxel
