// A small anti-aliased painter for the textures painted in code (the menu's art, the icons):
// shapes by signed distance, blended over what is there, each evaluated only inside its own
// bounds; or any shape given by an inside test, supersampled 4 x 4. Coordinates are texels, y down.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace moxel {

class Painter {
 public:
  Painter(int width, int height, engine::Color fill = engine::Color::Clear());

  int width() const { return w_; }
  int height() const { return h_; }

  void VerticalGradient(engine::Color top, engine::Color bottom);
  void Circle(engine::Vec2 c, float r, engine::Color color);
  void Ring(engine::Vec2 c, float r, float thickness, engine::Color color);
  void RoundRect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color color);
  // A convex or concave simple polygon.
  void Polygon(const std::vector<engine::Vec2>& points, engine::Color color);
  // A rectangle of size turned by degrees around its centre.
  void RotatedRect(engine::Vec2 centre, engine::Vec2 size, float degrees, engine::Color color);
  void Star(engine::Vec2 c, float outer, float inner, engine::Color color);
  // A box as the game renders its cubes, seen a little from above and the right: the front face
  // min..max in the colour, a lighter top and a darker right side, each depth texels deep.
  void Cube(engine::Vec2 min, engine::Vec2 max, float depth, engine::Color color);
  // Multiplies the alpha by a rounded rectangle over the whole texture (rounded picture corners).
  void RoundCorners(float radius);
  // Any shape: inside(point) says whether a point lies in it; sampled 4 x 4 per texel over the
  // whole texture. Cover blends color over by the covered share; Erase takes that share away.
  template <class Inside>
  void Cover(Inside inside, engine::Color color) {
    Sampled(inside, [&](int x, int y, float share) { Blend(x, y, color, share); });
  }
  template <class Inside>
  void Erase(Inside inside) {
    Sampled(inside, [&](int x, int y, float share) { px_[y * w_ + x].a *= 1 - share; });
  }

  engine::TexturePtr Done();

 private:
  template <class Sdf>
  void Shape(engine::Vec2 min, engine::Vec2 max, engine::Color color, Sdf sdf);
  void Blend(int x, int y, engine::Color c, float coverage);
  template <class Inside, class Apply>
  void Sampled(Inside& inside, Apply apply) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside(engine::Vec2(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4))) ++hits;
        if (hits) apply(x, y, hits / 16.f);
      }
  }

  int w_, h_;
  std::vector<engine::Color> px_;
};

}  // namespace moxel
