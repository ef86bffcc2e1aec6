// Game 6's real scene in a headless engine, with helpers to play it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/games/game6/bear_controls_level6.h"
#include "game/games/game6/g06_world.h"
#include "game/games/game6/game06_scene.h"
#include "game_world/game_world.h"

namespace moxel::testing {

struct Game6World : GameWorld {
  explicit Game6World(uint64_t seed = 3, Game06Tuning tuning = {}, int aspectRatioFix = 0);
  BearControlsLevel6* bear = nullptr;
  G06_LevelManager* levels = nullptr;
  G06_ObstacleManager* cubes = nullptr;
  engine::GameObject* frame = nullptr;

  // Waits on the ready screen, then taps the screen: the run plays.
  void StartRun() { GameWorld::StartRun({540, 1100}); }
  int StateChanges(const std::string& object) const;
  // Puts the pool's cubes, in list order, into the given lanes (x), keeping their z.
  void SetLanes(std::initializer_list<float> xs);
};

class Game6 : public ::testing::Test, protected Game6World {};

}  // namespace moxel::testing
