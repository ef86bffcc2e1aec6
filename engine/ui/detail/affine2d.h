// A 2D affine map (p' = col0 * p.x + col1 * p.y + offset) for laying user-interface elements out.
#pragma once

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine::detail {

struct Affine2D {
  Vec2 col0{1, 0}, col1{0, 1}, offset{0, 0};

  Vec2 Apply(Vec2 p) const { return col0 * p.x + col1 * p.y + offset; }
  Vec2 ApplyVector(Vec2 v) const { return col0 * v.x + col1 * v.y; }
  float Determinant() const { return col0.x * col1.y - col1.x * col0.y; }
  // Display pixels per local unit, averaged over both axes.
  float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }

  bool operator==(const Affine2D&) const = default;

  // This map applied after inner.
  Affine2D operator*(const Affine2D& inner) const {
    return {ApplyVector(inner.col0), ApplyVector(inner.col1), Apply(inner.offset)};
  }

  // False (and out untouched) when the map squashes everything to a line or a point.
  bool Inverse(Affine2D& out) const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.f / det;
    out.col0 = Vec2(col1.y, -col0.y) * inv;
    out.col1 = Vec2(-col1.x, col0.x) * inv;
    out.offset = -(out.col0 * offset.x + out.col1 * offset.y);
    return true;
  }

  // The object's local matrix seen straight down the z axis: position x and y, the scale and
  // the rotation projected onto the screen plane (z tilts exactly, x and y tilts foreshorten).
  static Affine2D FromLocal(const Transform& t) {
    const Mat4 m = t.LocalMatrix();
    return {Vec2(m[0][0], m[0][1]), Vec2(m[1][0], m[1][1]), Vec2(m[3][0], m[3][1])};
  }
};

}  // namespace engine::detail
