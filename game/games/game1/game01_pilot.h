// Game 1's built-in player: flaps so the bear stays near the middle of the next gap.
#pragma once

#include "game/autopilot/autopilot.h"

namespace moxel {

class Game01Pilot : public Pilot {
 public:
  void Act(engine::Engine& engine) override;

 private:
  bool fingerDown_ = false;
  double nextAllowed_ = 0;  // real seconds; flaps are spaced like a person's
};

}  // namespace moxel
