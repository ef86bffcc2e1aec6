// Game 4's real scene in a headless engine, with helpers to play it.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "game/games/game4/bear_controls_level4.h"
#include "game/games/game4/g04_world.h"
#include "game/run/game_manager.h"

namespace moxel::testing {

class Game4 : public ::testing::Test {
 protected:
  engine::Engine e{engine::EngineConfig{.seed = 4}};
  GameManager* gm = nullptr;
  BearControlsLevel4* bear = nullptr;
  G04_ObstacleSpawn* spawn = nullptr;
  std::vector<nlohmann::json> events;

  void SetUp() override;
  void Reload();  // a fresh scene
  void Frames(int n);
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  void StartRun();
  engine::GameObject& BearObject() { return bear->gameObject(); }
  engine::GameObject& Pair(int i) { return *spawn->obstacles[i]; }
  G04_ObstacleObjScript& Swing(int i) { return *Pair(i).GetComponent<G04_ObstacleObjScript>(); }
  int Sounds(const std::string& clip) const;
  int Count(const std::string& name) const;
};

}  // namespace moxel::testing
