// A small anti-aliased painter for the menu's textures: shapes by signed distance, blended over
// what is there, each evaluated only inside its own bounds. Coordinates are texels, y down.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace moxel::menu_art {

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
  // Multiplies the alpha by a rounded rectangle over the whole texture (rounded picture corners).
  void RoundCorners(float radius);

  engine::TexturePtr Done();

 private:
  template <class Sdf>
  void Shape(engine::Vec2 min, engine::Vec2 max, engine::Color color, Sdf sdf);
  void Blend(int x, int y, engine::Color c, float coverage);

  int w_, h_;
  std::vector<engine::Color> px_;
};

}  // namespace moxel::menu_art
