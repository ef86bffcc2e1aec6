// TopBarLayout: keeps the game scene's top bar (score, best-score reminder, pause button) clear
// of the banner's strip on every display shape. The bar's children keep their own local places;
// the bar itself moves down just far enough that its top edge sits below the strip.
#pragma once

#include "engine/core/component.h"

namespace moxel {

class TopBarLayout : public engine::Behaviour {
 public:
  float margin = 12;  // canvas units between the strip and the bar's top edge

  void OnStart() override;
  void OnLateTick() override;

 private:
  void Place();
  float contentTop_ = 0;  // the children's top edge in the bar at their start places, canvas units
};

}  // namespace moxel
