// Game 1's real scene in a headless engine, with helpers to play it.
#pragma once

#include <gtest/gtest.h>

#include "game/games/game1/bear_controls_level1.h"
#include "game/games/game1/g01_world.h"
#include "game_world/game_world.h"

namespace moxel::testing {

class Game1 : public ::testing::Test, protected GameWorld {
 protected:
  Game1() : GameWorld(1, 3) {}
  BearControlsLevel1* bear = nullptr;

  void SetUp() override;
  engine::GameObject& BearObject() { return bear->gameObject(); }
};

}  // namespace moxel::testing
