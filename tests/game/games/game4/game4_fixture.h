// Game 4's real scene in a headless engine, with helpers to play it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/games/game4/bear_controls_level4.h"
#include "game/games/game4/g04_world.h"
#include "game_world/game_world.h"

namespace moxel::testing {

class Game4 : public ::testing::Test, protected GameWorld {
 protected:
  Game4() : GameWorld(4, 4) {}
  BearControlsLevel4* bear = nullptr;
  G04_ObstacleSpawn* spawn = nullptr;

  void SetUp() override { Reload(); }
  void Reload();  // a fresh scene, events cleared
  engine::GameObject& BearObject() { return bear->gameObject(); }
  engine::GameObject& Pair(int i) { return *spawn->obstacles[i]; }
  G04_ObstacleObjScript& Swing(int i) { return *Pair(i).GetComponent<G04_ObstacleObjScript>(); }
  int Count(const std::string& name) const;  // root objects of the scene with this name
};

}  // namespace moxel::testing
