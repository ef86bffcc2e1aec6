#include "game/content/game_ui/top_bar_layout.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/platform/ads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace moxel {

void TopBarLayout::OnStart() {
  // Measured once, after the run manager has put the bar's children in their start places: the
  // results later send some of them up and out, which must not push the bar down.
  contentTop_ = 0;
  for (size_t i = 0; i < gameObject().ChildCount(); ++i) {
    const engine::GameObject& c = gameObject().Child(i);
    const auto* rt = c.GetComponent<engine::RectTransform>();
    const float half = rt ? rt->ResolvedSize({0, 0}).y * 0.5f : 0.f;
    contentTop_ = std::max(contentTop_, c.transform().localPosition().y + half);
  }
  Place();
}

void TopBarLayout::OnLateTick() {
  Place();
}

void TopBarLayout::Place() {
  if (foundAt_ != engine().structureVersion()) {
    const engine::GameObject* p = gameObject().parent();
    canvas_ = p ? p->GetComponent<engine::Canvas>() : nullptr;
    ads_ = engine().GetSystem<engine::AdsSdk>();
    foundAt_ = engine().structureVersion();
  }
  const engine::Canvas* canvas = canvas_;
  const engine::AdsSdk* ads = ads_;
  if (!canvas || canvas->ScaleFactor() <= 0) return;
  const float strip = ads ? ads->BannerTopHeight() / canvas->ScaleFactor() : 0.f;
  const float room = canvas->Size().y * 0.5f - strip - margin;  // highest top edge allowed
  const float y = std::min(0.f, room - contentTop_);
  const engine::Vec3 at = gameObject().transform().localPosition();
  if (at.y != y) gameObject().transform().SetLocalPosition({at.x, y, 0});
}

}  // namespace moxel
