#include "engine/render/frustum.h"

#include <cmath>
#include <limits>

namespace engine {

Frustum Frustum::FromViewProjection(const Mat4& m) {
  // Rows of the matrix (glm is column-major).
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Frustum f;
  f.planes[0] = r3 + r0;  // left
  f.planes[1] = r3 - r0;  // right
  f.planes[2] = r3 + r1;  // bottom
  f.planes[3] = r3 - r1;  // top
  f.planes[4] = r3 + r2;  // near
  f.planes[5] = r3 - r2;  // far
  for (int i = 0; i < 6; ++i) {
    const Vec4& p = f.planes[i];
    const int h = i / 4, l = i % 4;
    (p.x >= 0 ? f.maxX_ : f.minX_)[h][l] = p.x;
    (p.y >= 0 ? f.maxY_ : f.minY_)[h][l] = p.y;
    (p.z >= 0 ? f.maxZ_ : f.minZ_)[h][l] = p.z;
    f.w_[h][l] = p.w;
    Frustum::PlaneTerms& t = f.terms_[i];
    (p.x >= 0 ? t.maxX : t.minX) = p.x;
    (p.y >= 0 ? t.maxY : t.minY) = p.y;
    (p.z >= 0 ? t.maxZ : t.minZ) = p.z;
    t.w = p.w;
    f.invNorm_[h][l] = 1.f / (std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z));
  }
  return f;
}

namespace {
constexpr double kTolerance = 0x1p-16;
constexpr double kTiny = 0x1p-100;
constexpr double kUp = 1 + 0x1p-48;
constexpr double kDown = 0x1p-40;
// The float margin's own error, relative (see Frustum::Intersects).
constexpr double kMarginDown = 0x1p-20;
// What scaling a plane in doubles may put into each component, in units of |n|_1 (which is 1
// once scaled) and of |w|: allowed again each time the planes move.
constexpr double kScaling = 0x1p-46;
// Past this the totals start afresh, so that their rounding stays far below the tolerance.
constexpr double kLimit = 0x1p20;
}  // namespace

void FrustumDrift::Advance(const Frustum& f) {
  double dn = 0, dw = 0, w = 0;
  bool finite = true;
  for (int k = 0; k < 6; ++k) {
    const Vec4& p = f.planes[k];
    const double norm = std::fabs(double(p.x)) + std::fabs(double(p.y)) + std::fabs(double(p.z));
    finite = finite && norm > 0 && std::isfinite(norm) && std::isfinite(p.w);
    const double q[4] = {p.x / norm, p.y / norm, p.z / norm, p.w / norm};
    double* last = last_[k];
    w = std::max(w, std::fabs(q[3]));
    dn = std::max(dn, std::fabs(q[0] - last[0]) + std::fabs(q[1] - last[1]) + std::fabs(q[2] - last[2]));
    dw = std::max(dw, std::fabs(q[3] - last[3]));
    for (int i = 0; i < 4; ++i) last[i] = q[i];
  }
  if (dn > 0 || dw > 0) {
    moved_ = (moved_ + (dn + kScaling) * kUp) * kUp;
    shifted_ = (shifted_ + (dw + kScaling * (w + lastOffset_)) * kUp) * kUp;
  }
  lastOffset_ = w;
  // The first frustum, one after a frustum that was not finite, or totals grown large start a
  // new epoch; while the frustum is not finite nothing holds.
  if (epoch_ == 0 || !lastFinite_ || !finite || !(moved_ <= kLimit && shifted_ <= kLimit)) {
    ++epoch_;
    moved_ = shifted_ = 0;
  }
  lastFinite_ = finite;
  tolSlope_ = finite ? kTolerance : std::numeric_limits<double>::quiet_NaN();
  tolOffset_ = kTolerance * (w + kTiny);
  slope_ = (moved_ + tolSlope_) * kUp;
  offset_ = (shifted_ + tolOffset_) * kUp;
}

FrustumDrift::Mark FrustumDrift::Remember(const Bounds& box, float margin) const {
  const glm::vec3 far = glm::max(glm::abs(box.min), glm::abs(box.max));
  const float reach = std::max(far.x, std::max(far.y, far.z));
  const double r = reach, m = margin * (1 - kMarginDown);
  const double tolerance = r * tolSlope_ + tolOffset_, base = r * moved_ + shifted_;
  const double until = m - tolerance + base - kDown * (m + tolerance + base);
  // A box or frustum that is not finite is tested every time.
  if (!std::isfinite(until) || !(reach <= std::numeric_limits<float>::max()))
    return Mark{0, 0, -std::numeric_limits<double>::infinity()};
  return Mark{reach, epoch_, until};
}

}  // namespace engine
