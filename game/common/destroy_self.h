// Removes (or only deactivates) its object once its animation has played, or once the object
// has moved to a given world x or below.
#pragma once

#include "engine/core/component.h"

namespace moxel {

class DestroySelf : public engine::Behaviour {
 public:
  bool onlyDisable = false;  // age mode: deactivate instead of destroying
  bool atXPosition = false;  // position mode instead of age mode
  float XPos = -20;          // world x at or below which position mode destroys

  void OnTick() override;

 private:
  float timer = 0;  // scaled seconds; never reset
};

}  // namespace moxel
