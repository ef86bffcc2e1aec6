// Game 5's built-in player: swipes from the screen's centre toward the charging cloud that will
// strike first, one flick at a time, whenever the bear hovers at the centre.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/autopilot/autopilot.h"

namespace moxel {

class GameManager;
class BearControlsLevel5;
class G05_EnemyManager;

class Game05Pilot : public Pilot {
 public:
  void Act(engine::Engine& engine) override;
  void Lift(engine::Engine& engine) override;  // ends a gesture halfway

 private:
  // Found once per scene.
  void Look(engine::Engine& engine);
  // The ring index (0..7) of the charging cloud closest to its strike, or -1.
  int MostUrgent(engine::Engine& engine);
  void StartSwipe(engine::Engine& engine, int ringIndex);
  void Tap(engine::Engine& engine, engine::Vec2 at);

  engine::Ref<GameManager> manager_;
  engine::Ref<BearControlsLevel5> bear_;
  engine::Ref<G05_EnemyManager> ring_;
  // The gesture in progress: 0 none; then the frames after the press (moves, release).
  int gestureStep_ = 0;
  bool tapOnly_ = false;
  engine::Vec2 from_{0, 0}, to_{0, 0};
  double nextAllowed_ = 0;                // real seconds
  std::array<double, 8> seenCharging_{};  // real time each cloud was first seen charging, 0: not
};

}  // namespace moxel
