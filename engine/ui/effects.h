// Outline and Shadow: copies of a Text's or Image's triangles drawn behind it in one colour.
// Effects on an object apply in component order, each to everything before it (a Shadow after
// an Outline also shadows the outline).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/detail/ui_changes.h"
#include "engine/ui/graphic.h"

namespace engine {

class GameObject;

class UiEffect : public Component {
 public:
  using KindOf = UiEffect;
  static constexpr Kind kKind = kUiEffectKind;
  Color effectColor() const { return color_; }
  void SetEffectColor(const Color& c) {
    color_ = c;
    Changed();
  }
  // Offset of the copy in canvas units, y up ((2, -2): down and to the right).
  Vec2 effectDistance() const { return distance_; }
  void SetEffectDistance(Vec2 d) {
    distance_ = d;
    Changed();
  }
  // Multiplies the effect's alpha by the graphic's own (fades with it).
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool on) {
    useGraphicAlpha_ = on;
    Changed();
  }
  // Grows whenever a setting changes what ModifyMesh does.
  uint64_t version() const { return version_; }

  // Puts this effect's copies in front of the mesh's triangles (so they draw behind).
  virtual void ModifyMesh(UiMesh& mesh) const = 0;

 protected:
  UiEffect(Color color, Vec2 distance) : color_(color), distance_(distance) { AddKind(kKind); }
  // Draws copies of the mesh's current triangles, one per offset, behind them.
  void CopyBehind(UiMesh& mesh, const Vec2* offsets, size_t count) const;
  void OnLiveChanged(bool live) override { changeSlot_.Mark(); }

 private:
  Color color_;
  Vec2 distance_;
  bool useGraphicAlpha_ = true;
  uint64_t version_ = 1;
  friend class UiSystem;
  mutable detail::UiChangeSlot changeSlot_;
  void Changed() {
    ++version_;
    changeSlot_.Mark();
  }
};

class Shadow : public UiEffect {
 public:
  explicit Shadow(Color color = {0, 0, 0, 0.5f}, Vec2 distance = {1, -1}) : UiEffect(color, distance) {}
  void ModifyMesh(UiMesh& mesh) const override;
};

// Four copies shifted diagonally by the distance.
class Outline : public UiEffect {
 public:
  explicit Outline(Color color = {0, 0, 0, 0.5f}, Vec2 distance = {1, -1}) : UiEffect(color, distance) {}
  void ModifyMesh(UiMesh& mesh) const override;
};

// Runs every enabled effect of the object over mesh, in component order.
void ApplyEffects(const GameObject& object, UiMesh& mesh);

}  // namespace engine
