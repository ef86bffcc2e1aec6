// Canvas: the root of a screen-space user interface drawn over the 3D view. Its centre is the
// display's centre; children place themselves by their local position (canvas units, y up).
// CanvasScaler: turns display pixels into canvas units against a reference resolution.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class CanvasScaler;

class Canvas : public Component {
 public:
  using KindOf = Canvas;
  static constexpr Kind kKind = kCanvasKind;
  // Higher sort orders draw over lower ones and catch touches first; ties go to the later canvas.
  explicit Canvas(int sortOrder = 0) : sortOrder_(sortOrder) { AddKind(kKind); }

  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  // Display pixels per canvas unit: the CanvasScaler's factor, or 1 without one.
  float ScaleFactor() const;
  // The canvas in canvas units: the display size divided by ScaleFactor() (720 x 1280 at reference).
  Vec2 Size() const;
  // Display size in pixels (the phone's, not the render resolution).
  Vec2 DisplaySize() const;

  // Order of attachment; breaks sort-order ties.
  uint64_t sequence() const { return sequence_; }

 protected:
  void OnAttach() override;

 private:
  int sortOrder_;
  uint64_t sequence_ = 0;
  // The object's scaler, found again only when the structure of its subtree changes.
  mutable const CanvasScaler* scaler_ = nullptr;
  mutable uint64_t scalerVersion_ = 0;
};

class CanvasScaler : public Component {
 public:
  // reference: the layout's design resolution (720 x 1280); match: 0 follows the width, 1 the height.
  explicit CanvasScaler(Vec2 referenceResolution = {720, 1280}, float matchWidthOrHeight = 0.f)
      : reference_(referenceResolution), match_(matchWidthOrHeight) {}

  Vec2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r) {
    reference_ = r;
    forDisplay_ = {0, 0};
  }
  // 0..1, blended in log space (0 on tall phones in game scenes, 0.3 or 0.18 in the menu).
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  // Display pixels per canvas unit for a display: 2^lerp(log2(w / refW), log2(h / refH), match).
  float ScaleFor(Vec2 display) const;
  static float ScaleFor(Vec2 display, Vec2 reference, float match);

 private:
  Vec2 reference_;
  float match_;
  // The last answer: the layout asks several times a frame for a display that rarely changes.
  mutable Vec2 forDisplay_{0, 0};
  mutable float scale_ = 1.f;
};

}  // namespace engine
