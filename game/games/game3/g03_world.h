// Game 3's world behaviours: the platforms' sideways offsets, the trigger zone that ends a run,
// and the scene's own pieces: the stream that brings the platform rows under the bear in step
// with its bounce (and calls the landing at each low point), the bear's shadow, and the touch
// control's steering.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Body3D;
class Tween;
class TouchArea;
}  // namespace engine

namespace moxel {

class GameManager;
class BearControlsLevel3;

// On each platform (tag "Obstacle"): a small random sideways offset of its parent.
class G03_Platform : public engine::Behaviour {
 public:
  static constexpr float kMaxOffset = 0.18f;  // parent-local units either way

  void OnStart() override;
  void OnLeaveView() override;

 private:
  void Offset();
  engine::Ref<engine::GameObject> parentObj;
};

// A trigger zone: the bear entering it ends the run.
class G03_GameOverCollider : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored

  void OnTriggerBegin(engine::Collider& other) override;
};

// The platform rows, one behind the other along the stream, drift towards the camera by one row
// per bounce: the rows' place is read from the bounce tween's own clock, so every low point finds
// a row under the bear, however the game clock speeds up; the landing is judged with the rows
// where they stand at the low point itself, not where the frame after it finds them. A row that
// has passed behind the camera goes to the far end with a new lane (the rows are made once and
// reused, never destroyed). The lanes start near the middle and spread out; a bear left in one
// place always meets water within a few rows.
class G03_PlatformStream : public engine::Behaviour {
 public:
  engine::Ref<BearControlsLevel3> bear;               // authored: its landing is called here
  engine::Ref<engine::Tween> bounce;                  // authored: the bear's bouncing tween
  std::vector<engine::Ref<engine::GameObject>> rows;  // authored: "Platform Row (nn)", nearest first
  float spacing = 7;                                  // units between rows along z
  float laneLimit = 5.5f;                             // the farthest lane from the middle, units
  float recycleZ = -16;     // a row nearer than this (behind the camera) goes to the far end
  float firstStep = 1.5f;   // the widest sideways step to row 1; rows after it widen the step...
  float stepGrowth = 0.9f;  // ... by this much a row ...
  float maxStep = 9;        // ... up to this
  float minStep = 2.6f;     // from row 4 on, the narrowest step
  int centreRun = 3;        // rows in a row this close to the middle force the next one out
  float centreBand = 2.6f;
  // Far rows wait under the water and float up as they come: none pops into view.
  float riseZ = 60;       // rows nearer than this are fully up
  float riseLength = 30;  // the way over which they come up, units of z
  float sunkDepth = 2.5f;

  void OnStart() override;
  void OnLateTick() override;

  // Bounces since the run began (the fraction is the way to the next low point).
  double Phase() const;
  // The row a slot holds now (0 is "Platform (00)", under the bear at the start) and its lane.
  // (-1 and 0 before the stream has started.)
  int RowOf(int slot) const { return Known(slot) ? rowOfSlot_[static_cast<size_t>(slot)] : -1; }
  float LaneOf(int slot) const { return Known(slot) ? laneOfSlot_[static_cast<size_t>(slot)] : 0.f; }
  // World z of a row now.
  float RowZ(int row) const { return RowZ(row, Phase()); }

 private:
  bool Known(int slot) const { return slot >= 0 && static_cast<size_t>(slot) < rowOfSlot_.size(); }
  float RowZ(int row, double phase) const;
  float NextLane(int row);
  // Sends the rows that have passed behind the camera to the far end, then places every row.
  void Place(double phase);
  std::vector<int> rowOfSlot_;
  std::vector<float> laneOfSlot_;
  size_t front_ = 0;  // the slot of the nearest row
  float lastLane_ = 0;
  int nearCentre_ = 0;
  double placedPhase_ = -1;
  int64_t landings_ = 0;  // low points passed
};

// A soft patch under the bear: smaller the higher it bounces, gone once it falls in.
class G03_BearShadow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> art;  // authored: the bouncing model
  engine::Ref<engine::Body3D> body;     // authored: kinematic while the bear is up
  float height = 5;                     // the bounce's top, units
  float smallest = 0.45f;               // its size at the top, of its size at the low point

  void OnLateTick() override;
};

// The scene's touch control: while its finger is down the bear's steering target follows it.
class G03_TouchSteering : public engine::Behaviour {
 public:
  engine::Ref<engine::TouchArea> area;       // authored
  engine::Ref<BearControlsLevel3> controls;  // authored

  void OnTick() override;
};

}  // namespace moxel
