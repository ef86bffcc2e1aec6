// Rectangle geometry for images: plain, nine-sliced and filled, in local canvas units.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine::detail {

// How rectangle positions map to texture coordinates: the rectangle's top-left corner takes
// uvTopLeft and its bottom-right uvBottomRight; then uv * scale + offset.
struct UvMap {
  Vec2 uvTopLeft{0, 0}, uvBottomRight{1, 1};
  Vec2 scale{1, 1}, offset{0, 0};
  Vec2 At(Vec2 p, Vec2 size) const;  // p in the rectangle's centred space
};

void AddRect(UiMesh& out, const Texture* texture, Vec2 size, const UvMap& uv, const Color& color);
// border: left, bottom, right, top in canvas units; uvBorder the same in texture units.
void AddSliced(UiMesh& out, const Texture* texture, Vec2 size, Vec4 border, Vec4 uvBorder, const UvMap& uv,
               const Color& color);
void AddFilled(UiMesh& out, const Texture* texture, Vec2 size, FillMethod method, int origin, float amount,
               bool clockwise, const UvMap& uv, const Color& color);

}  // namespace engine::detail
