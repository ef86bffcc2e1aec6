// Game 1's real scene in a headless engine, with helpers to play it.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "game/games/game1/bear_controls_level1.h"
#include "game/games/game1/g01_world.h"
#include "game/run/game_manager.h"

namespace moxel::testing {

class Game1 : public ::testing::Test {
 protected:
  engine::Engine e{engine::EngineConfig{.seed = 3}};
  GameManager* gm = nullptr;
  BearControlsLevel1* bear = nullptr;
  std::vector<nlohmann::json> events;

  void SetUp() override;
  void Frames(int n);
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  void StartRun();
  engine::GameObject& BearObject() { return bear->gameObject(); }
  int Sounds(const std::string& clip) const;
};

}  // namespace moxel::testing
