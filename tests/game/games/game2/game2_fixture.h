// Game 2's real scene in a headless engine, with helpers to play it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/games/game2/bear_controls_level2.h"
#include "game/games/game2/level2_enemy.h"
#include "game/games/game2/parroto.h"
#include "game/games/game2/projectile.h"
#include "game_world/game_world.h"

namespace moxel::testing {

class Game2 : public ::testing::Test, protected GameWorld {
 protected:
  Game2() : GameWorld(2, 3) {}
  BearControlsLevel2* bear = nullptr;

  void SetUp() override { Reload(); }
  // Builds the scene again (after store changes that it reads when it starts); events cleared.
  void Reload();
  engine::GameObject& BearObject() { return bear->gameObject(); }
  Level2_Enemy& Enemy(const char* name);
  Parroto& Parrot();
  // Both enemies out of the way, so a test sends its own shots.
  void SilenceEnemies();
  // A shot of the named enemy, placed at (x, y).
  Projectile& Shoot(const char* enemy, engine::Vec2 at);
  std::vector<Projectile*> Shots() const;
};

}  // namespace moxel::testing
