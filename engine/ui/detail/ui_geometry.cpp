/*
 * Turns image rectangles, centred on the origin with y up, into textured triangles. AddRect and
 * AddFilled shape a convex outline and pass it to AddPolygon, which asks UvMap::At for each
 * corner's texture position, so a partly filled image shows a cut of the picture and not a
 * squeezed one. AddSliced works out its own grid of UVs, since its borders do not stretch with the
 * rectangle. Radial fills take a pivot and wedge from RadialFor and cut the rectangle with
 * ClipHalfPlane.
 */
#include "engine/ui/detail/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::detail {

namespace {

using Polygon = std::vector<Vec2>;

// Keeps the part of a convex polygon where dot(normal, p - through) >= 0.
Polygon ClipHalfPlane(const Polygon& poly, Vec2 through, Vec2 normal) {
  Polygon out;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % n];
    const float da = glm::dot(normal, a - through), db = glm::dot(normal, b - through);
    if (da >= 0) out.push_back(a);
    // The edge crosses the line where the distance reaches zero: da 3 and db -1 put the point 3/4
    // of the way to b. The signs differ here, so da - db is not zero.
    if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

void AddPolygon(UiMesh& out, const Texture* texture, const Vec2* poly, size_t count, Vec2 size,
                const UvMap& uv, const Color& color) {
  // Clipping can leave fewer than three points, which have no area. Four corners give the fan
  // 0-1-2, 0-2-3, which is right only for convex outlines.
  if (count < 3) return;
  const Vertex2D first{poly[0], uv.At(poly[0], size), color};
  for (size_t i = 1; i + 1 < count; ++i)
    out.AddTriangle(texture, first, {poly[i], uv.At(poly[i], size), color},
                    {poly[i + 1], uv.At(poly[i + 1], size), color});
}

void AddPolygon(UiMesh& out, const Texture* texture, const Polygon& poly, Vec2 size, const UvMap& uv,
                const Color& color) {
  AddPolygon(out, texture, poly.data(), poly.size(), size, uv, color);
}

Polygon RectPolygon(Vec2 min, Vec2 max) {
  return {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
}

Vec2 Direction(float degrees) {
  return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
}

struct Radial {
  Vec2 pivot;
  float lo, range;  // the wedge [lo, lo + range] in degrees covers the rectangle
};

Radial RadialFor(FillMethod method, int origin, Vec2 h) {
  // Wraps the origin into 0 to 3, negatives too: -1 becomes 3.
  origin = ((origin % 4) + 4) % 4;
  if (method == FillMethod::Radial90) {
    const Radial r[4] = {
        {{-h.x, -h.y}, 0, 90}, {{-h.x, h.y}, 270, 90}, {{h.x, h.y}, 180, 90}, {{h.x, -h.y}, 90, 90}};
    return r[origin];
  }
  if (method == FillMethod::Radial180) {
    const Radial r[4] = {
        {{0, -h.y}, 0, 180}, {{-h.x, 0}, -90, 180}, {{0, h.y}, 180, 180}, {{h.x, 0}, 90, 180}};
    return r[origin];
  }
  // Radial360 starts pointing at the origin's edge; the sweep direction picks lo below.
  const float start[4] = {270, 0, 90, 180};
  return {{0, 0}, start[origin], 360};
}

}  // namespace

Vec2 UvMap::At(Vec2 p, Vec2 size) const {
  const float tx = size.x > 0 ? p.x / size.x + 0.5f : 0.f;
  const float ty = size.y > 0 ? p.y / size.y + 0.5f : 0.f;  // 0 at the bottom
  const Vec2 base{uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * tx,
                  uvBottomRight.y + (uvTopLeft.y - uvBottomRight.y) * ty};
  return base * scale + offset;
}

void AddRect(UiMesh& out, const Texture* texture, Vec2 size, const UvMap& uv, const Color& color) {
  if (size.x <= 0 || size.y <= 0) return;
  // On the stack: plain rectangles are most of a frame's UI.
  const Vec2 min = -size * 0.5f, max = size * 0.5f;
  const Vec2 rect[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  AddPolygon(out, texture, rect, 4, size, uv, color);
}

void AddSliced(UiMesh& out, const Texture* texture, Vec2 size, Vec4 border, Vec4 uvBorder, const UvMap& uv,
               const Color& color) {
  if (size.x <= 0 || size.y <= 0) return;
  // A rectangle narrower than its two borders shrinks them alike, so corners stay round.
  const float fx = border.x + border.z > size.x ? size.x / (border.x + border.z) : 1.f;
  // Borders of 30 and 30 in a height of 40 give 2/3, so each is drawn 20 tall and the middle row
  // vanishes.
  const float fy = border.y + border.w > size.y ? size.y / (border.y + border.w) : 1.f;
  const Vec2 h = size * 0.5f;
  const float xs[4] = {-h.x, -h.x + border.x * fx, h.x - border.z * fx, h.x};
  const float ys[4] = {-h.y, -h.y + border.y * fy, h.y - border.w * fy, h.y};
  const Vec2 tl = uv.uvTopLeft, br = uv.uvBottomRight;
  const float us[4] = {tl.x, tl.x + uvBorder.x, br.x - uvBorder.z, br.x};
  const float vs[4] = {br.y, br.y - uvBorder.y, tl.y + uvBorder.w, tl.y};  // bottom to top
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] - xs[i] <= 1e-6f || ys[j + 1] - ys[j] <= 1e-6f) continue;
      const Vec2 uvTl = Vec2(us[i], vs[j + 1]) * uv.scale + uv.offset;
      const Vec2 uvBr = Vec2(us[i + 1], vs[j]) * uv.scale + uv.offset;
      out.AddQuad(texture, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, uvTl, uvBr, color);
    }
}

void AddFilled(UiMesh& out, const Texture* texture, Vec2 size, FillMethod method, int origin, float amount,
               bool clockwise, const UvMap& uv, const Color& color) {
  amount = std::clamp(amount, 0.f, 1.f);
  if (size.x <= 0 || size.y <= 0 || amount <= 0) return;
  const Vec2 h = size * 0.5f;
  if (method == FillMethod::None || amount >= 1.f) {
    AddRect(out, texture, size, uv, color);
    return;
  }
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    Vec2 min = -h, max = h;
    const bool horizontal = method == FillMethod::Horizontal;
    const float extent = (horizontal ? size.x : size.y) * amount;
    // lo and hi alias the chosen axis, so one branch serves both: a width of 200 at 0.25 keeps
    // -100 to -50 from origin 0 and 50 to 100 from any other.
    float& lo = horizontal ? min.x : min.y;
    float& hi = horizontal ? max.x : max.y;
    if (origin == 0)
      hi = lo + extent;
    else
      lo = hi - extent;
    AddPolygon(out, texture, RectPolygon(min, max), size, uv, color);
    return;
  }
  const Radial r = RadialFor(method, origin, h);
  const float sweep = r.range * amount;
  float from;
  // Angles grow counterclockwise. A quarter of Radial360 from origin 0 (270 degrees) covers 180 to
  // 270 clockwise and 270 to 360 otherwise; Radial90 at one half from origin 0 covers 45 to 90 or
  // 0 to 45.
  if (method == FillMethod::Radial360)
    from = clockwise ? r.lo - sweep : r.lo;
  else
    from = clockwise ? r.lo + r.range - sweep : r.lo;
  // Wedges of at most 90 degrees are convex, so two half-plane clips cut each one out exactly.
  const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / 90.f - 1e-4f)));
  // A sweep of 300 gives four pieces of 75 degrees. The 1e-4 keeps rounding just over a multiple
  // of 90 from adding a piece.
  const float step = sweep / static_cast<float>(pieces);
  for (int k = 0; k < pieces; ++k) {
    const float a = from + step * static_cast<float>(k), b = a + step;
    const Vec2 da = Direction(a), db = Direction(b);
    // da turned a quarter left keeps what lies counterclockwise of the start; the next clip turns
    // db right to keep what lies clockwise of the end.
    Polygon poly = ClipHalfPlane(RectPolygon(-h, h), r.pivot, {-da.y, da.x});
    poly = ClipHalfPlane(poly, r.pivot, {db.y, -db.x});
    AddPolygon(out, texture, poly, size, uv, color);
  }
}

}  // namespace engine::detail
