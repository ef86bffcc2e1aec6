/*
 * Turns an image's settings into triangles, with the image colour multiplied by the material's.
 * Populate picks one of three shapes: a filled cut, a nine-slice or a plain rectangle. The
 * material and texture can be written without a setter, so MeshVersion compares a snapshot of them
 * with the last one it saw and raises the version when they differ. Whatever Populate reads from
 * either must therefore also be in that snapshot.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/detail/ui_geometry.h"

namespace engine {

Image::Image(ImageDef def) : Graphic(def.color, def.raycastTarget), def_(std::move(def)) {
  // Going through the setter clamps the amount given in the definition too, so 1.5 is stored as 1.
  SetFillAmount(def_.fillAmount);
}

void Image::SetFillAmount(float amount) {
  def_.fillAmount = std::clamp(amount, 0.f, 1.f);
  MeshChanged();
}

Image::Inputs Image::CurrentInputs() const {
  Inputs in;
  const Texture* texture = def_.sprite.texture.get();
  if (const Material* m = def_.material.get()) {
    in.color = m->color;
    in.offset = m->mainTextureOffset;
    in.scale = m->mainTextureScale;
    if (!texture) texture = m->mainTexture.get();
  }
  if (texture) {
    // Size and wrap mode are recorded beside the pointer because a texture can change in place
    // while its address stays the same.
    in.texture = texture;
    in.width = texture->width();
    in.height = texture->height();
    in.wrap = texture->wrap;
  }
  return in;
}

uint64_t Image::MeshVersion() const {
  // Materials are shared and written directly (texture scrolling), so they carry no version.
  const Inputs now = CurrentInputs();
  if (!(now == seen_)) {
    seen_ = now;
    MeshChanged();
  }
  return Graphic::MeshVersion();
}

void Image::Populate(const GraphicContext& context, UiMesh& out) const {
  Color c = color();
  detail::UvMap uv;
  const Texture* texture = def_.sprite.texture.get();
  if (const Material* m = def_.material.get()) {
    c = Multiply(c, m->color);
    uv.scale = m->mainTextureScale;
    uv.offset = m->mainTextureOffset;
    if (!texture) texture = m->mainTexture.get();
  }
  // Scrolled offsets grow without bound: a repeating texture only needs their fraction, which
  // keeps the UVs small enough for the GPU's medium precision.
  if (texture && texture->wrap == Texture::Wrap::Repeat) uv.offset -= glm::floor(uv.offset);
  if (def_.fillMethod != FillMethod::None) {
    detail::AddFilled(out, texture, context.size, def_.fillMethod, def_.fillOrigin, def_.fillAmount,
                      def_.fillClockwise, uv, c);
    return;
  }
  const Vec4 border = def_.sprite.border;
  const bool hasBorder = border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0;
  if (def_.type == ImageType::Sliced && texture && hasBorder) {
    const float ppu = def_.sprite.pixelsPerUnit > 0 ? def_.sprite.pixelsPerUnit : 1.f;
    // The border is needed twice, as a share of the texture and in canvas units. A 16 texel left
    // border on a 64 texel wide texture is 0.25 in UV and, at 2 pixels per unit, 8 units wide.
    const Vec4 uvBorder{border.x / texture->width(), border.y / texture->height(),
                        border.z / texture->width(), border.w / texture->height()};
    detail::AddSliced(out, texture, context.size, border / ppu, uvBorder, uv, c);
    return;
  }
  detail::AddRect(out, texture, context.size, uv, c);
}

void RawImage::Populate(const GraphicContext& context, UiMesh& out) const {
  detail::UvMap uv;
  uv.uvTopLeft = {uvRect_.x, uvRect_.y};
  uv.uvBottomRight = {uvRect_.x + uvRect_.z, uvRect_.y + uvRect_.w};
  detail::AddRect(out, texture_.get(), context.size, uv, color());
}

}  // namespace engine
