// Game 6's real scene in a headless engine, with helpers to play it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/games/game6/bear_controls_level6.h"
#include "game/games/game6/g06_world.h"
#include "game/games/game6/game06_scene.h"
#include "game/run/game_manager.h"

namespace moxel::testing {

// The scene of game 6 with the fixture's seed and layout, booted from the persistent object.
struct Game6World {
  explicit Game6World(uint64_t seed = 3, Game06Tuning tuning = {}, int aspectRatioFix = 0);
  engine::Engine e;
  GameManager* gm = nullptr;
  BearControlsLevel6* bear = nullptr;
  G06_LevelManager* levels = nullptr;
  G06_ObstacleManager* cubes = nullptr;
  engine::GameObject* frame = nullptr;
  std::vector<nlohmann::json> events;

  void Frames(int n);
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Waits on the ready screen, then taps the screen: the run plays.
  void StartRun();
  int Sounds(const std::string& clip) const;  // started (played or one-shot)
  int StateChanges(const std::string& object) const;
  // Puts the pool's cubes, in list order, into the given lanes (x), keeping their z.
  void SetLanes(std::initializer_list<float> xs);
};

class Game6 : public ::testing::Test, protected Game6World {};

}  // namespace moxel::testing
