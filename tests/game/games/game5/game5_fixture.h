// Game 5's real scene in a headless engine, with helpers to start a run and to drag a finger.
#pragma once

#include <gtest/gtest.h>

#include "game/games/game5/bear_controls_level5.h"
#include "game/games/game5/g05_enemies.h"
#include "game_world/game_world.h"

namespace moxel::testing {

class Game5 : public ::testing::Test, protected GameWorld {
 protected:
  Game5() : GameWorld(5, 5) {}
  BearControlsLevel5* bear = nullptr;
  G05_EnemyManager* ring = nullptr;

  void SetUp() override;
  // Taps the play area once the ready screen has arrived: the run starts (and the tap uses up
  // the first CanSwipe of the run).
  void StartRun() { GameWorld::StartRun({540, 1500}, 2); }
  // A finger pressed at the screen's centre, moved by (dx, dy) display pixels (y down) in one
  // frame, still held afterwards.
  void DragFromCentre(float dx, float dy);
  void Release();
  engine::GameObject& BearObject() { return bear->gameObject(); }
  engine::Vec2 BearXY() const;
  G05_EnemyScript& Cloud(int ringIndex) { return *ring->scripts()[static_cast<size_t>(ringIndex)]; }
};

}  // namespace moxel::testing
