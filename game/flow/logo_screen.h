// The start-up scene's behaviour: measures the display, stores the graphics sizes and the shape
// class, and after 3 seconds goes on to the opening (first launch) or the menu.
#pragma once

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"

namespace moxel {

struct AspectPair {
  float a, b;
};

class LogoScreen : public engine::Behaviour {
 public:
  void OnCreate() override;
  void OnStart() override;

  void SetResolution();
  // Reduces a width : height pair (32-bit float arithmetic, midpoints rounded to even).
  static AspectPair GetAspectRatio(float x, float y);
  engine::Sequence LoadScene();
};

}  // namespace moxel
