/*
 * Moves a content object along x so that one page ends up in view. A drag shifts the content
 * directly, its release picks a page, and Step then eases towards that page on later calls. The
 * content's own position is the only record of where the view is, while currentPage_ is the goal.
 * Dragging holds off the easing until EndDrag or a page change clears the flag.
 */
#include "engine/ui/scroll_pages.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr float kSnapDistance = 0.5f;  // canvas units from the page at which the ease lands exactly
constexpr float kOverscroll = 0.25f;   // pages a drag may pull past either end
}  // namespace

void ScrollPages::OnAttach() {
  if (UiSystem* ui = engine().GetSystem<UiSystem>()) ui->Register(*this);
}

GameObject* ScrollPages::content() const {
  if (content_) return content_.get();
  return gameObject().ChildCount() > 0 ? &gameObject().Child(0) : nullptr;
}

int ScrollPages::Clamp(int page) const {
  // A page count below 1 is treated as 1, which keeps the upper bound at 0 or more, as std::clamp
  // needs.
  return std::clamp(page, 0, std::max(def_.pageCount, 1) - 1);
}

float ScrollPages::ContentX() const {
  GameObject* c = content();
  return c ? c->transform().localPosition().x : 0.f;
}

void ScrollPages::SetContentX(float x) const {
  if (GameObject* c = content()) {
    Vec3 p = c->transform().localPosition();
    p.x = x;
    c->transform().SetLocalPosition(p);
  }
}

void ScrollPages::EnsureStarted() {
  if (started_) return;
  started_ = true;
  currentPage_ = Clamp(def_.startingPage);
  SetContentX(TargetX(currentPage_));
}

void ScrollPages::SetHorizontal(bool on) {
  def_.horizontal = on;
  if (!on && dragging_) EndDrag(0);
}

void ScrollPages::MoveToPage(int page) {
  if (!started_) {
    def_.startingPage = page;
    // The page is stored as given; EnsureStarted clamps it when the view opens.
    return;
  }
  dragging_ = false;
  currentPage_ = Clamp(page);
}

void ScrollPages::JumpToPage(int page) {
  EnsureStarted();
  // With the flag cleared, later Drag and EndDrag calls of the same press return early and can't
  // override the page.
  dragging_ = false;
  currentPage_ = Clamp(page);
  SetContentX(TargetX(currentPage_));
}

bool ScrollPages::moving() const {
  return started_ && !dragging_ && ContentX() != TargetX(currentPage_);
}

void ScrollPages::BeginDrag() {
  EnsureStarted();
  dragging_ = true;
}

void ScrollPages::Drag(float dx) {
  if (!dragging_) return;
  const float w = def_.pageWidth;
  // Later pages lie at negative x, so the last page gives the lower limit. Three pages of 720
  // allow -1620 to 180.
  const float lo = TargetX(Clamp(def_.pageCount - 1)) - kOverscroll * w, hi = kOverscroll * w;
  SetContentX(std::clamp(ContentX() + dx, lo, hi));
}

void ScrollPages::EndDrag(float velocityX) {
  if (!dragging_) return;
  dragging_ = false;
  const float w = def_.pageWidth > 0 ? def_.pageWidth : 1.f;
  const float position = -ContentX() / w;  // in pages
  int page;
  // At position 1.3 a flick left gives page 2 and a flick right page 1. The 1e-3 makes a view
  // resting at 0.9995 count as on page 1, so a flick left goes to 2.
  if (std::fabs(velocityX) >= def_.flickSpeed && def_.flickSpeed > 0)
    // A flick goes to the next page boundary in its direction (content moving left shows later pages).
    page = velocityX < 0 ? static_cast<int>(std::floor(position + 1e-3f)) + 1
                         : static_cast<int>(std::ceil(position - 1e-3f)) - 1;
  else
    page = static_cast<int>(std::lround(position));
  currentPage_ = Clamp(page);
}

void ScrollPages::Step(float realDelta) {
  EnsureStarted();
  if (dragging_) return;
  const float target = TargetX(currentPage_);
  float x = ContentX();
  if (x == target) return;
  x = Lerp(x, target, def_.snapSpeed * realDelta);
  // Each step covers only a share of the remaining distance, so without this landing the content
  // could creep on and moving() stay true.
  if (std::fabs(x - target) <= kSnapDistance) x = target;
  SetContentX(x);
}

}  // namespace engine
