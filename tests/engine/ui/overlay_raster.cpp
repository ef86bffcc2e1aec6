/*
 * Draws an overlay's triangles into a colour image on the CPU and can save that image as a PNG.
 * Rasterize takes batches and triangles in their stored order, so later ones blend over earlier
 * ones. For each pixel centre, Edge supplies both the coverage test and the weights that
 * interpolate colour and UV, and Sample supplies the texture colour to multiply in. WritePng
 * copies the finished pixels into a Picture, which does the encoding.
 */
#include "overlay_raster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/picture.h"

namespace engine::uitest {

namespace {

Color Sample(const Texture& t, Vec2 uv) {
  auto wrap = [&](int i, int n) {
    if (t.wrap == Texture::Wrap::Clamp) return std::clamp(i, 0, n - 1);
    // The remainder of a negative number is negative in C++, hence the second step: for i = -1 and
    // n = 8 it gives -1 + 8 = 7, the last texel.
    return ((i % n) + n) % n;
  };
  // Texel centres lie at half positions. On a texture 8 wide, u = 0.5 gives x = 3.5, an even mix
  // of texels 3 and 4.
  const float x = uv.x * t.width() - 0.5f, y = uv.y * t.height() - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  auto px = [&](int i, int j) { return t.GetPixel(wrap(i, t.width()), wrap(j, t.height())); };
  auto mix = [](Color a, Color b, float f) {
    return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
  };
  return mix(mix(px(x0, y0), px(x0 + 1, y0), fx), mix(px(x0, y0 + 1), px(x0 + 1, y0 + 1), fx), fy);
}

// Twice the signed area of the triangle a, b, p: zero when p is on the line, with the sign telling
// the side.
float Edge(Vec2 a, Vec2 b, Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

RasterImage Rasterize(const Overlay& overlay, int width, int height, Color background) {
  RasterImage img{width, height, std::vector<Color>(static_cast<size_t>(width) * height, background)};
  for (const Batch2D& batch : overlay.batches())
    for (size_t i = 0; i + 2 < batch.vertices.size(); i += 3) {
      const Vertex2D* v[3] = {&batch.vertices[i], &batch.vertices[i + 1], &batch.vertices[i + 2]};
      float area = Edge(v[0]->position, v[1]->position, v[2]->position);
      if (std::fabs(area) < 1e-9f) continue;
      // Brings both windings to a positive area, so one inside test serves for all; only the
      // pointers are swapped, not the batch's vertices.
      if (area < 0) std::swap(v[1], v[2]), area = -area;
      const Vertex2D &a = *v[0], &b = *v[1], &c = *v[2];
      // A pixel centre exactly on an edge shared by two triangles belongs to only one of them.
      auto owns = [](Vec2 from, Vec2 to) {
        const Vec2 d = to - from;
        // With windings made equal, two neighbours run along their shared edge in opposite
        // directions, so exactly one passes: (0, 5) owns it, (0, -5) does not. Otherwise
        // translucent pixels there would blend twice or be missed.
        return d.y > 0 || (d.y == 0 && d.x < 0);
      };
      const bool ownBC = owns(b.position, c.position), ownCA = owns(c.position, a.position),
                 ownAB = owns(a.position, b.position);
      auto inside = [](float w, bool own) { return w > 0 || (w == 0 && own); };
      const int x0 =
          std::max(0, static_cast<int>(std::floor(std::min({a.position.x, b.position.x, c.position.x}))));
      const int x1 = std::min(
          width - 1, static_cast<int>(std::ceil(std::max({a.position.x, b.position.x, c.position.x}))));
      const int y0 =
          std::max(0, static_cast<int>(std::floor(std::min({a.position.y, b.position.y, c.position.y}))));
      const int y1 = std::min(
          height - 1, static_cast<int>(std::ceil(std::max({a.position.y, b.position.y, c.position.y}))));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const Vec2 p(x + 0.5f, y + 0.5f);
          const float e0 = Edge(b.position, c.position, p), e1 = Edge(c.position, a.position, p),
                      e2 = Edge(a.position, b.position, p);
          if (!inside(e0, ownBC) || !inside(e1, ownCA) || !inside(e2, ownAB)) continue;
          // Each weight comes from the edge opposite its vertex: at a, e0 equals the area, so w0
          // is 1.
          const float w0 = e0 / area, w1 = e1 / area, w2 = 1.f - w0 - w1;
          const Vec2 uv = a.uv * w0 + b.uv * w1 + c.uv * w2;
          Color col{a.color.r * w0 + b.color.r * w1 + c.color.r * w2,
                    a.color.g * w0 + b.color.g * w1 + c.color.g * w2,
                    a.color.b * w0 + b.color.b * w1 + c.color.b * w2,
                    a.color.a * w0 + b.color.a * w1 + c.color.a * w2};
          if (batch.texture) {
            const Color t = Sample(*batch.texture, uv);
            col = {col.r * t.r, col.g * t.g, col.b * t.b, col.a * t.a};
          }
          Color& dst = img.pixels[static_cast<size_t>(y) * width + x];
          const float k = std::clamp(col.a, 0.f, 1.f);
          // Coverage accumulates: an alpha of 0.5 under a k of 0.5 becomes 0.75.
          dst = {dst.r + (col.r - dst.r) * k, dst.g + (col.g - dst.g) * k, dst.b + (col.b - dst.b) * k,
                 dst.a + (1 - dst.a) * k};
        }
    }
  return img;
}

bool WritePng(const RasterImage& image, const std::string& path) {
  Picture picture(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) picture.SetPixel(x, y, image.At(x, y));
  return picture.WritePng(path);
}

}  // namespace engine::uitest
