/*
 * Builds square white textures whose alpha alone carries a shape, and wraps them as nine-slice
 * sprites. Both makers hand MakeWhiteTexture a function that turns the signed distance at a texel
 * centre into alpha: a one-texel ramp for the panel, a wide fade for the shadow.
 */
#include "engine/ui/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// Signed distance from p to a rounded box centred on the origin (negative inside).
float RoundedBoxDistance(Vec2 p, Vec2 halfSize, float radius) {
  const Vec2 q = glm::abs(p) - (halfSize - Vec2(radius));
  // The first term measures outside the inner box, the second is negative only within it;
  // subtracting radius rounds the corners.
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

template <class AlphaOf>
TexturePtr MakeWhiteTexture(int size, AlphaOf alphaOf) {
  auto tex = std::make_shared<Texture>(size, size, Color{1, 1, 1, 0});
  tex->wrap = Texture::Wrap::Clamp;
  std::vector<uint8_t>& px = tex->MutablePixels();
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float a = std::clamp(alphaOf(Vec2(x + 0.5f - half, y + 0.5f - half)), 0.f, 1.f);
      // The cast truncates, so adding 0.5 rounds to nearest.
      px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(a * 255.f + 0.5f);
    }
  return tex;
}

}  // namespace

Sprite MakeRoundedRectSprite(int radius, float pixelsPerUnit) {
  radius = std::max(radius, 1);
  const int size = 2 * radius + 2;  // two stretchable texels in the middle
  const Vec2 half(size * 0.5f);
  Sprite s;
  s.texture =
      MakeWhiteTexture(size, [&](Vec2 p) { return 0.5f - RoundedBoxDistance(p, half, float(radius)); });
  s.texture->SetName("rounded rect");
  s.border = Vec4(static_cast<float>(radius));
  s.pixelsPerUnit = pixelsPerUnit;
  return s;
}

Sprite MakeSoftShadowSprite(int radius, int blur, float pixelsPerUnit) {
  radius = std::max(radius, 1);
  blur = std::max(blur, 1);
  const int size = 2 * (radius + blur) + 2;
  // Leaves blur texels around the box: 32 and 24 give size 114 and half 33, the panel's own box.
  const Vec2 half(size * 0.5f - blur);
  Sprite s;
  s.texture = MakeWhiteTexture(size, [&](Vec2 p) {
    const float t = std::clamp(RoundedBoxDistance(p, half, float(radius)) / float(blur), 0.f, 1.f);
    const float fade = 1.f - t;
    return fade * fade * (3.f - 2.f * fade);  // smooth towards both ends
  });
  s.texture->SetName("soft shadow");
  s.border = Vec4(static_cast<float>(radius + blur));
  s.pixelsPerUnit = pixelsPerUnit;
  return s;
}

}  // namespace engine
