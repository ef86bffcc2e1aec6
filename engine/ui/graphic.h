// Graphic: the base of every user-interface element that draws (Image, RawImage, Text) and can
// catch touches. UiMesh: the triangles a graphic emits, in the element's own canvas units.
#pragma once

#include <cstring>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tintable.h"
#include "engine/render/overlay.h"
#include "engine/ui/detail/ui_changes.h"

namespace engine {

// Triangles in an element's local space: canvas units, origin at the element's centre, y up.
// Runs of consecutive triangles share a texture; the UI system maps them to display pixels into
// the overlay. Clearing keeps the storage, so one mesh serves every graphic of a frame.
struct UiMesh {
  struct Range {
    const Texture* texture = nullptr;  // null: plain colour
    size_t first = 0, count = 0;       // vertices, 3 per triangle
  };
  std::vector<Vertex2D> vertices;
  std::vector<Range> ranges;

  void Clear() {
    vertices.clear();
    ranges.clear();
  }
  bool Empty() const { return vertices.empty(); }
  void AddTriangle(const Texture* texture, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c);
  // Axis-aligned quad; uvTopLeft belongs to the corner (min.x, max.y).
  void AddQuad(const Texture* texture, Vec2 min, Vec2 max, Vec2 uvTopLeft, Vec2 uvBottomRight,
               const Color& color);
  size_t VertexCount() const { return vertices.size(); }
  // Summed triangle area in local units squared (overlaps count twice).
  float Area() const;

 private:
  Range& RangeFor(const Texture* texture, size_t adding);
};

// What a graphic needs to know to emit its triangles.
class Font;

struct GraphicContext {
  Vec2 size{0, 0};                    // the element's rectangle in canvas units
  float pixelsPerUnit = 1.f;          // display pixels per local unit (text picks its glyph bake size by it)
  const Font* defaultFont = nullptr;  // for texts without a font of their own
};

class UiSystem;

class Graphic : public Component, public Tintable {
 public:
  using KindOf = Graphic;
  static constexpr Kind kKind = kGraphicKind;
  // Multiplies everything the graphic draws; alpha 0 still catches touches.
  Color color() const { return color_; }
  void SetColor(const Color& c) {
    // Many callers set the same colour every frame; the same bits draw the same triangles.
    if (std::memcmp(&c, &color_, sizeof(Color)) == 0) return;
    color_ = c;
    MeshChanged();
  }
  // Whether a press on the element's rectangle hits it (default on).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  Color GetTint() const override { return color_; }
  void SetTint(const Color& c) override { SetColor(c); }

  // Appends this graphic's triangles, in local canvas units, to out.
  virtual void Populate(const GraphicContext& context, UiMesh& out) const = 0;
  // Grows whenever what Populate emits for the same context may have changed.
  virtual uint64_t MeshVersion() const { return meshVersion_; }
  // What of the display scale Populate depends on (text: its glyph bake size); 0 for none.
  virtual int MeshScaleKey(float pixelsPerUnit) const { return 0; }
  // True while what Populate emits may change without a setter (a shared material written
  // directly): the UI system then asks MeshVersion() every frame.
  virtual bool PollsMesh() const { return false; }

 protected:
  Graphic(Color color, bool raycastTarget) : color_(color), raycastTarget_(raycastTarget) { AddKind(kKind); }
  // Every setter that changes what Populate emits calls this.
  void MeshChanged() const {
    ++meshVersion_;
    changeSlot_.Mark();
  }
  // Called when PollsMesh() may have changed its answer.
  void PollsChanged() const {
    if (changeSlot_.changes) changeSlot_.changes->polls = true;
  }
  void OnLiveChanged(bool live) override { changeSlot_.Mark(); }

 private:
  friend class UiSystem;
  // The mesh after the object's effects, kept by the UI system while its inputs stay the same.
  struct MeshCache {
    bool valid = false;
    uint64_t stamp = 0;  // the UI system's number of the last rebuild
    uint64_t version = 0;
    Vec2 size{0, 0};
    int scaleKey = 0;
    std::vector<uint64_t> effects;  // each effect's version and enabled flag
    UiMesh mesh;
    std::vector<uint8_t> rangeShown;  // ranges with a vertex that is not fully transparent
  };
  Color color_;
  bool raycastTarget_;
  mutable uint64_t meshVersion_ = 1;
  mutable MeshCache meshCache_;
  mutable detail::UiChangeSlot changeSlot_;
};

// Component-wise product of two colours.
inline Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
