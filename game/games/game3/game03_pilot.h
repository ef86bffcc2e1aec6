// Game 3's built-in player: keeps a finger on the screen and slides it under the stone that the
// next bounce comes down on.
#pragma once

#include "engine/core/object.h"
#include "game/autopilot/autopilot.h"

namespace moxel {

class GameManager;
class G03_PlatformStream;

// The finger slides so as to arrive halfway to the next low point: a calm glide at the start, a
// flick once the speed-ups have made the bounces short.
class Game03Pilot : public Pilot {
 public:
  void Act(engine::Engine& engine) override;

 private:
  // Found once per scene.
  void Look(engine::Engine& engine);
  // World x of the stone the bear comes down on next (the middle when none is found).
  float NextStoneX() const;
  engine::Ref<GameManager> manager_;
  engine::Ref<G03_PlatformStream> stream_;
  float fingerX_ = 0;       // display pixels
  double sceneStart_ = -1;  // real seconds
  double nextAllowed_ = 0;
};

}  // namespace moxel
