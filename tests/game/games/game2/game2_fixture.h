// Game 2's real scene in a headless engine, with helpers to play it.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "game/games/game2/bear_controls_level2.h"
#include "game/games/game2/level2_enemy.h"
#include "game/games/game2/parroto.h"
#include "game/games/game2/projectile.h"
#include "game/run/game_manager.h"

namespace moxel::testing {

class Game2 : public ::testing::Test {
 protected:
  engine::Engine e{engine::EngineConfig{.seed = 3}};
  GameManager* gm = nullptr;
  BearControlsLevel2* bear = nullptr;
  std::vector<nlohmann::json> events;

  void SetUp() override;
  // Builds the scene again (after store changes that it reads when it starts).
  void Reload();
  void Frames(int n);
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  void StartRun();
  engine::GameObject& BearObject() { return bear->gameObject(); }
  Level2_Enemy& Enemy(const char* name);
  Parroto& Parrot();
  // Both enemies out of the way, so a test sends its own shots.
  void SilenceEnemies();
  // A shot of the named enemy, placed at (x, y).
  Projectile& Shoot(const char* enemy, engine::Vec2 at);
  std::vector<Projectile*> Shots() const;
  int Sounds(const std::string& clip) const;
  int Stops(const std::string& source) const;
};

}  // namespace moxel::testing
