// TopBarLayout: keeps the game scene's top bar (score, best-score reminder, pause button) clear
// of the banner's strip on every display shape. The bar's children keep their own local places;
// the bar itself moves down just far enough that its top edge sits below the strip.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class AdsSdk;
class Canvas;
}  // namespace engine

namespace moxel {

class TopBarLayout : public engine::Behaviour {
 public:
  float margin = 12;  // canvas units between the strip and the bar's top edge

  void OnStart() override;
  void OnLateTick() override;

 private:
  void Place();
  float contentTop_ = 0;  // the children's top edge in the bar at their start places, canvas units
  // Looked up again only when the scene's structure changes.
  uint64_t foundAt_ = 0;
  const engine::Canvas* canvas_ = nullptr;
  const engine::AdsSdk* ads_ = nullptr;
};

}  // namespace moxel
