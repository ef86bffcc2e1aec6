// Image: a rectangle in a solid colour or a sprite, tinted, optionally nine-sliced or filled
// (wipes and clock-hand sweeps for curtains and timers). RawImage: a texture shown as it is
// (the score picture). Both catch touches unless raycastTarget is off.
#pragma once

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// A texture with the border a nine-slice keeps unstretched (rounded panel corners).
struct Sprite {
  TexturePtr texture{};     // null: plain colour
  Vec4 border{0, 0, 0, 0};  // left, bottom, right, top, in texels
  float pixelsPerUnit = 1;  // texels per canvas unit for the border (2: corners drawn half size)
  bool operator==(const Sprite&) const = default;
};

enum class ImageType {
  Simple,  // the whole sprite stretched over the rectangle
  Sliced,  // corners kept at their size, edges and centre stretched (needs a border)
};

// A filled image draws its sprite as Simple (no nine-slice), cut to the filled part.
enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins by method: where a fill of amount 0 starts growing from.
namespace fill_origin {
constexpr int kLeft = 0, kRight = 1;                                           // Horizontal
constexpr int kBottom = 0, kTop = 1;                                           // Vertical
constexpr int kBottomLeft = 0, kTopLeft = 1, kTopRight = 2, kBottomRight = 3;  // Radial90 (pivot corner)
constexpr int kEdgeBottom = 0, kEdgeLeft = 1, kEdgeTop = 2, kEdgeRight = 3;    // Radial180 (pivot edge)
constexpr int kFromBottom = 0, kFromRight = 1, kFromTop = 2, kFromLeft = 3;    // Radial360 (start direction)
}  // namespace fill_origin

struct ImageDef {
  Color color = Color::White();
  Sprite sprite{};
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;         // see fill_origin
  float fillAmount = 1;       // 0..1: the share of the width, height or sweep shown
  bool fillClockwise = true;  // radial fills only
  bool raycastTarget = true;
  MaterialPtr material{};  // optional: colour multiplies, main texture offset and scale move the UVs
};

class Image : public Graphic {
 public:
  explicit Image(ImageDef def = {});

  const Sprite& sprite() const { return def_.sprite; }
  void SetSprite(Sprite s) {
    def_.sprite = std::move(s);
    MeshChanged();
  }
  ImageType type() const { return def_.type; }
  void SetType(ImageType t) {
    def_.type = t;
    MeshChanged();
  }
  FillMethod fillMethod() const { return def_.fillMethod; }
  void SetFillMethod(FillMethod m) {
    def_.fillMethod = m;
    MeshChanged();
  }
  int fillOrigin() const { return def_.fillOrigin; }
  void SetFillOrigin(int origin) {
    def_.fillOrigin = origin;
    MeshChanged();
  }
  float fillAmount() const { return def_.fillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1
  bool fillClockwise() const { return def_.fillClockwise; }
  void SetFillClockwise(bool cw) {
    def_.fillClockwise = cw;
    MeshChanged();
  }
  // The image's material (texture scrolling writes its "_MainTex" offset); may be null.
  const MaterialPtr& material() const { return def_.material; }
  void SetMaterial(MaterialPtr m) {
    def_.material = std::move(m);
    MeshChanged();
    PollsChanged();
  }

  void Populate(const GraphicContext& context, UiMesh& out) const override;
  // Also grows when the material or the texture changes what the image emits.
  uint64_t MeshVersion() const override;
  bool PollsMesh() const override { return def_.material != nullptr; }

 private:
  // What Populate read of the material and the texture, to notice changes made to them directly.
  struct Inputs {
    Color color{0, 0, 0, 0};
    Vec2 offset{0, 0}, scale{0, 0};
    const Texture* texture = nullptr;
    int width = 0, height = 0;
    Texture::Wrap wrap{};
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs() const;
  ImageDef def_;
  mutable Inputs seen_;
};

class RawImage : public Graphic {
 public:
  explicit RawImage(TexturePtr texture = nullptr, Color color = Color::White(), bool raycastTarget = true)
      : Graphic(color, raycastTarget), texture_(std::move(texture)) {}

  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr t) {
    texture_ = std::move(t);
    MeshChanged();
  }
  // Part of the texture shown: x, y (top-left origin), width, height, in 0..1 texture units.
  Vec4 uvRect() const { return uvRect_; }
  void SetUvRect(Vec4 r) {
    uvRect_ = r;
    MeshChanged();
  }

  void Populate(const GraphicContext& context, UiMesh& out) const override;

 private:
  TexturePtr texture_;
  Vec4 uvRect_{0, 0, 1, 1};
};

}  // namespace engine
