/*
 * Works out how many display pixels make one canvas unit and, from that, the canvas size. Canvas
 * asks the scaler on its own object, and both keep their last answer until its inputs change.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

float CanvasScaler::ScaleFor(Vec2 display, Vec2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || display.x <= 0 || display.y <= 0) return 1.f;
  const float logW = std::log2(display.x / reference.x);
  const float logH = std::log2(display.y / reference.y);
  const float t = std::clamp(match, 0.f, 1.f);
  // Blending logarithms makes doubling and halving cancel out: at match 0.5, ratios 2 and 0.5 give
  // 2^0 = 1, where a plain average would give 1.25.
  return std::exp2(logW + (logH - logW) * t);
}

float CanvasScaler::ScaleFor(Vec2 display) const {
  if (display != forDisplay_ || display.x <= 0) {
    scale_ = ScaleFor(display, reference_, match_);
    forDisplay_ = display;
  }
  return scale_;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.f, 1.f);
  // A zero size marks the cached scale as stale, so the next ScaleFor computes it again.
  forDisplay_ = {0, 0};
}

float Canvas::ScaleFactor() const {
  if (scalerVersion_ != gameObject().subtreeVersion()) {
    scaler_ = GetComponent<CanvasScaler>();
    scalerVersion_ = gameObject().subtreeVersion();
  }
  return scaler_ ? scaler_->ScaleFor(DisplaySize()) : 1.f;
}

Vec2 Canvas::DisplaySize() const {
  const Screen& s = engine().screen;
  return {static_cast<float>(s.DisplayWidth()), static_cast<float>(s.DisplayHeight())};
}

Vec2 Canvas::Size() const {
  return DisplaySize() / ScaleFactor();
}

void Canvas::OnAttach() {
  if (UiSystem* ui = engine().GetSystem<UiSystem>()) sequence_ = ui->Register(*this);
}

}  // namespace engine
