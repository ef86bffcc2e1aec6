// Game 2's built-in player: keeps the bear between the bubble and the most urgent incoming shot,
// waiting at the nearest enemy while nothing flies.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/autopilot/autopilot.h"

namespace moxel {

class GameManager;
class BearControlsLevel2;
class Level2_Enemy;
class Projectile;

class Game02Pilot : public Pilot {
 public:
  void Act(engine::Engine& engine) override;

  // The angle the bear heads for (radians), and whether a shot is the reason; for tests.
  float aim() const { return aim_; }

 private:
  // Found once per scene; shots are looked for again only when objects come or go.
  void Look(engine::Engine& engine);
  void FindShots(engine::Engine& engine);
  // The angle to hold now: the incoming shot that must be met first, else the nearest enemy.
  bool ChooseAim(float& aim, bool& shot) const;
  void PlayRun(engine::Engine& engine);
  void TapAt(engine::Engine& engine, float x, float y);

  engine::Ref<GameManager> manager_;
  engine::Ref<BearControlsLevel2> bear_;
  std::vector<engine::Ref<Level2_Enemy>> enemies_;
  std::vector<engine::Ref<Projectile>> shots_;
  uint64_t shotsVersion_ = 0;
  float lastAngle_ = 0;
  bool haveAngle_ = false;
  bool clockwise_ = true;   // as last seen
  double startAfter_ = -1;  // real seconds: the first tap waits like a person reading the screen
  double nextAllowed_ = 0;  // real seconds
  float aim_ = 0;
};

}  // namespace moxel
