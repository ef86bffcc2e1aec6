// Game 3's real scene in a headless engine, with helpers to play it.
#pragma once

#include <gtest/gtest.h>

#include "engine/physics3d/physics3d.h"
#include "game/games/game3/bear_controls_level3.h"
#include "game/games/game3/g03_world.h"
#include "game_world/game_world.h"

namespace moxel::testing {

class Game3 : public ::testing::Test, protected GameWorld {
 protected:
  Game3() : GameWorld(3, 3) {}
  BearControlsLevel3* bear = nullptr;
  G03_PlatformStream* stream = nullptr;

  void SetUp() override;
  engine::GameObject& BearObject() { return bear->gameObject(); }
  engine::Body3D& Body() { return *BearObject().GetComponent<engine::Body3D>(); }
  engine::GameObject& Art() { return *bear->bearArt; }
  engine::GameObject& Stone(int slot);
  // Takes every stone off the stream (and stops it), so only the water is under the bear.
  void ClearStream();
  // A small platform (tag "Obstacle") with its top at y = 0 under the point x of the bear's plane.
  engine::GameObject& Post(float x);
};

}  // namespace moxel::testing
