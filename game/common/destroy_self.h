// Removes (or only deactivates) its object once its animation has played, or once the object
// has moved to a given world x or below.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class Animation;
}

namespace moxel {

class DestroySelf : public engine::Behaviour {
 public:
  bool onlyDisable = false;  // age mode: deactivate instead of destroying
  bool atXPosition = false;  // position mode instead of age mode
  float XPos = -20;          // world x at or below which position mode destroys

  void OnTick() override;

 private:
  float timer = 0;  // scaled seconds; never reset
  // The object's animation, looked up again only when the scene's structure changes.
  uint64_t foundAt_ = 0;
  engine::Animation* anim_ = nullptr;
};

}  // namespace moxel
