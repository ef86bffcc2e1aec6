// Game 3's real scene in a headless engine, with helpers to play it.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"
#include "game/games/game3/bear_controls_level3.h"
#include "game/games/game3/g03_world.h"
#include "game/run/game_manager.h"

namespace moxel::testing {

class Game3 : public ::testing::Test {
 protected:
  engine::Engine e{engine::EngineConfig{.seed = 3}};
  GameManager* gm = nullptr;
  BearControlsLevel3* bear = nullptr;
  G03_PlatformStream* stream = nullptr;
  std::vector<nlohmann::json> events;

  void SetUp() override;
  void Frames(int n);
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Taps the middle of the screen once the ready screen has arrived: the run is in Play.
  void StartRun();
  engine::GameObject& BearObject() { return bear->gameObject(); }
  engine::Body3D& Body() { return *BearObject().GetComponent<engine::Body3D>(); }
  engine::GameObject& Art() { return *bear->bearArt; }
  engine::GameObject& Stone(int slot);
  // Takes every stone off the stream (and stops it), so only the water is under the bear.
  void ClearStream();
  // A small platform (tag "Obstacle") with its top at y = 0 under the point x of the bear's plane.
  engine::GameObject& Post(float x);
  int Sounds(const std::string& clip) const;
};

}  // namespace moxel::testing
