// RectTransform: the size of a user-interface element. Its position, rotation and scale are the
// object's Transform: local (x, y) is the element's centre relative to its parent's centre, in
// canvas units, y up. An object under a canvas without a RectTransform spans its parent.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/detail/ui_changes.h"

namespace engine {

class RectTransform : public Component {
 public:
  using KindOf = RectTransform;
  static constexpr Kind kKind = kRectTransformKind;
  // size: width and height in canvas units (a button is about 200 x 120 on a 720 x 1280 canvas).
  // With stretch, the element spans its parent and size is added to the parent's size
  // (0 x 0 for full-screen overlays and touch areas).
  explicit RectTransform(Vec2 size = {100, 100}, bool stretch = false) : size_(size), stretch_(stretch) {
    AddKind(kKind);
  }

  Vec2 size() const { return size_; }
  void SetSize(Vec2 s) {
    size_ = s;
    changeSlot_.MarkMove();
  }
  bool stretch() const { return stretch_; }
  void SetStretch(bool s) {
    stretch_ = s;
    changeSlot_.MarkMove();
  }

  // The element's width and height for a parent of the given size.
  Vec2 ResolvedSize(Vec2 parentSize) const { return stretch_ ? parentSize + size_ : size_; }

 private:
  friend class UiSystem;
  Vec2 size_;
  bool stretch_;
  mutable detail::UiChangeSlot changeSlot_;
};

}  // namespace engine
