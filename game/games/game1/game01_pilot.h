// Game 1's built-in player: flaps so the bear stays near the middle of the next gap.
#pragma once

#include "engine/core/object.h"
#include "game/autopilot/autopilot.h"

namespace moxel {

class GameManager;
class G01_GenerateObstacles;

class Game01Pilot : public Pilot {
 public:
  void Act(engine::Engine& engine) override;

 private:
  // Found once per scene: searching the whole scene every frame would cost more than the game.
  void Look(engine::Engine& engine);
  engine::Ref<GameManager> manager_;
  engine::Ref<engine::GameObject> bear_;
  engine::Ref<G01_GenerateObstacles> obstacles_;
  bool fingerDown_ = false;
  double nextAllowed_ = 0;  // real seconds; flaps are spaced like a person's
};

}  // namespace moxel
