/*
 * Paints into a float colour buffer and copies it to a texture at the end. Circle, Ring, RoundRect
 * and Polygon describe themselves as a distance function, negative inside, and Shape turns that
 * distance into edge coverage for Blend; RotatedRect, Star and Cube only work out corner points
 * for Polygon. Calls stack in the order they are made, so a later shape covers an earlier one, and
 * RoundCorners belongs after the shapes it is to trim.
 */
#include "game/content/paint/painter.h"

#include <algorithm>
#include <cmath>

namespace moxel {

using engine::Color;
using engine::Vec2;

Painter::Painter(int width, int height, Color fill) : w_(width), h_(height), px_(width * height, fill) {}

// Source-over with unpremultiplied colour: the mix is divided by the resulting alpha, so white at
// half coverage over an empty texel stays pure white at alpha 0.5 and takes no tint from the
// hidden colour. x and y aren't checked here; the callers keep them inside the buffer.
void Painter::Blend(int x, int y, Color c, float coverage) {
  const float a = c.a * coverage;
  if (a <= 0) return;
  Color& d = px_[y * w_ + x];
  const float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  auto mix = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / outA; };
  d = Color{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
}

template <class Sdf>
void Painter::Shape(Vec2 min, Vec2 max, Color color, Sdf sdf) {
  // The extra texel on each side leaves room for the soft edge, and the limits to the texture keep
  // Blend's index valid. A shape wholly outside gives an empty range.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1)));
  const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(max.x + 1)));
  const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(max.y + 1)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = sdf(Vec2(x + 0.5f, y + 0.5f));
      // Half a texel inside the outline gives full coverage, the outline itself 0.5, half a texel
      // outside nothing.
      Blend(x, y, color, std::clamp(0.5f - d, 0.f, 1.f));
    }
}

void Painter::VerticalGradient(Color top, Color bottom) {
  for (int y = 0; y < h_; ++y) {
    // A texture one row high takes the top colour, which avoids a division by zero.
    const Color c = engine::Lerp(top, bottom, h_ > 1 ? y / float(h_ - 1) : 0.f);
    for (int x = 0; x < w_; ++x) Blend(x, y, c, 1);
  }
}

void Painter::Circle(Vec2 c, float r, Color color) {
  Shape(c - Vec2(r), c + Vec2(r), color, [=](Vec2 p) { return glm::length(p - c) - r; });
}

void Painter::Ring(Vec2 c, float r, float thickness, Color color) {
  const float o = r + thickness / 2;
  Shape(c - Vec2(o), c + Vec2(o), color,
        [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - thickness / 2; });
}

void Painter::RoundRect(Vec2 min, Vec2 max, float radius, Color color) {
  const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // A radius above half the shorter side is cut to it: a 40 x 10 rectangle asked for 20 gets 5 and
  // becomes a capsule.
  const float r = std::min({radius, half.x, half.y});
  Shape(min, max, color, [=](Vec2 p) {
    const Vec2 q = glm::abs(p - centre) - (half - Vec2(r));
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - r;
  });
}

void Painter::Polygon(const std::vector<Vec2>& v, Color color) {
  if (v.size() < 3) return;
  Vec2 min = v[0], max = v[0];
  for (const Vec2& p : v) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  Shape(min, max, color, [&v](Vec2 p) {
    // d holds the smallest squared distance to an edge, so one root at the end is enough. s flips
    // at each edge that a sideways ray from p crosses; an odd number of crossings leaves it
    // negative, which means inside. The points may run either way round.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      const Vec2 e = v[j] - v[i], w = p - v[i];
      const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
      d = std::min(d, glm::dot(b, b));
      const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  });
}

void Painter::RotatedRect(Vec2 c, Vec2 size, float degrees, Color color) {
  const float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
  std::vector<Vec2> pts;
  for (Vec2 k : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
    const Vec2 o = k * size * 0.5f;
    pts.push_back(c + Vec2(o.x * cs - o.y * sn, o.x * sn + o.y * cs));
  }
  Polygon(pts, color);
}

void Painter::Star(Vec2 c, float outer, float inner, Color color) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 ? inner : outer;
    // As y runs down, -90 degrees is the top, so the first tip points up; even steps are tips, odd
    // ones notches.
    const float a = glm::radians(-90.f + i * 36.f);
    pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  Polygon(pts, color);
}

void Painter::Cube(Vec2 min, Vec2 max, float depth, Color color) {
  // (0.8, -0.6) has length 1, so the edge is exactly depth long: a depth of 10 gives (8, -6).
  const Vec2 back(depth * 0.8f, -depth * 0.6f);  // the receding edge, up and to the right
  const Color top{color.r + (1 - color.r) * 0.38f, color.g + (1 - color.g) * 0.38f,
                  color.b + (1 - color.b) * 0.38f, color.a};
  const Color side{color.r * 0.74f, color.g * 0.72f, color.b * 0.8f, color.a};
  Polygon({{min.x, min.y}, {max.x, min.y}, Vec2(max.x, min.y) + back, Vec2(min.x, min.y) + back}, top);
  Polygon({{max.x, min.y}, {max.x, max.y}, Vec2(max.x, max.y) + back, Vec2(max.x, min.y) + back}, side);
  // Painted last, so that the front lies over the soft edges of the other two faces where they
  // meet it.
  Polygon({{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}}, color);
}

void Painter::RoundCorners(float radius) {
  const Vec2 half(w_ * 0.5f, h_ * 0.5f);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Vec2 q = glm::abs(Vec2(x + 0.5f, y + 0.5f) - half) - (half - Vec2(radius));
      const float d = glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
      px_[y * w_ + x].a *= std::clamp(0.5f - d, 0.f, 1.f);
    }
}

engine::TexturePtr Painter::Done() {
  auto t = std::make_shared<engine::Texture>(w_, h_, Color::Clear());
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) t->SetPixel(x, y, px_[y * w_ + x]);
  // With clamping, filtering at the border doesn't pull in texels from the opposite edge.
  t->wrap = engine::Texture::Wrap::Clamp;
  return t;
}

}  // namespace moxel
