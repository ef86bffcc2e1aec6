// The six planes of a camera's view volume, for the view tests and culling on the CPU.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct Frustum {
  // Plane (a, b, c, d): points with a*x + b*y + c*z + d >= 0 are inside.
  Vec4 planes[6];
  // From a view-projection matrix with OpenGL clip depth (-w..w).
  static Frustum FromViewProjection(const Mat4& viewProjection);
  // True when the box touches the view volume (conservative near the corners). Inline: the
  // renderer asks it for every drawable of every frame.
  bool Intersects(const Bounds& box) const { return FirstOutside(box) < 0; }
  // The same answer, testing first the plane that rejected the box last time (a box that left
  // the view usually stays out behind the same plane); hint is updated, to none once the box is
  // inside (a box in view usually stays there, and would only pay for the extra test).
  bool Intersects(const Bounds& box, uint8_t& hint) const {
    if (hint < 6 && Outside(hint, box)) return false;
    const int plane = FirstOutside(box);
    hint = static_cast<uint8_t>(plane < 0 ? 6 : plane);
    return plane < 0;
  }
  // The same answer with how far it is from changing, in world units along each plane's
  // normal measured by |n|_1: outside, how far the box's farthest corner lies behind the plane
  // that rejects it most; inside, how far inside it lies of the plane it comes closest to
  // leaving. Within a relative 2^-21 of those lengths; NaN when a sum is not a number.
  bool Intersects(const Bounds& box, float& margin) const {
    Lanes sum[2];
    Sums(box, sum);
    const Lanes length[2] = {sum[0] * invNorm_[0], sum[1] * invNorm_[1]};
    constexpr float kNone = std::numeric_limits<float>::infinity();
    bool outside = false, number = true;
    float behind = 0, inside = kNone;
    for (int i = 0; i < 6; ++i) {
      const float s = sum[i / 4][i % 4], l = length[i / 4][i % 4];
      outside |= s < 0;
      number &= s == s;
      behind = std::max(behind, s < 0 ? -l : 0.f);
      inside = std::min(inside, s < 0 ? kNone : l);
    }
    if (!number) behind = inside = std::numeric_limits<float>::quiet_NaN();
    margin = outside ? behind : inside;
    return !outside;
  }

 private:
  // Four planes at a time (GCC and clang vector extensions; plain code where there is no SIMD).
  typedef float Lanes __attribute__((vector_size(16)));
  typedef int32_t LaneMask __attribute__((vector_size(16)));
  // Each coefficient split into the part that meets the box's max (a >= 0) and the part that
  // meets its min (a < 0), the other part zero: a*max + 0*min is exactly the furthest corner's
  // term, so the sums below are the per-plane ones, term for term. Lanes 6 and 7 never reject.
  Lanes maxX_[2]{}, minX_[2]{}, maxY_[2]{}, minY_[2]{}, maxZ_[2]{}, minZ_[2]{},
      w_[2]{{0, 0, 0, 0}, {0, 0, 1, 1}};
  Lanes invNorm_[2]{{1, 1, 1, 1}, {1, 1, 1, 1}};  // 1 / |n|_1 of each plane
  // The same terms plane by plane, for the test of one plane.
  struct PlaneTerms {
    float maxX = 0, minX = 0, maxY = 0, minY = 0, maxZ = 0, minZ = 0, w = 0;
  };
  PlaneTerms terms_[6];

  // One plane's lane: the same sum as FirstOutside's.
  bool Outside(int plane, const Bounds& box) const {
    const PlaneTerms& t = terms_[plane];
    const float x = t.maxX * box.max.x + t.minX * box.min.x;
    const float y = t.maxY * box.max.y + t.minY * box.min.y;
    const float z = t.maxZ * box.max.z + t.minZ * box.min.z;
    return x + y + z + t.w < 0;
  }
  // Each plane's value at the box's farthest corner.
  void Sums(const Bounds& box, Lanes (&sum)[2]) const {
    for (int h = 0; h < 2; ++h) {
      const Lanes x = maxX_[h] * box.max.x + minX_[h] * box.min.x;
      const Lanes y = maxY_[h] * box.max.y + minY_[h] * box.min.y;
      const Lanes z = maxZ_[h] * box.max.z + minZ_[h] * box.min.z;
      sum[h] = x + y + z + w_[h];
    }
  }
  // The first plane the box lies wholly behind, or -1.
  int FirstOutside(const Bounds& box) const {
    Lanes sum[2];
    Sums(box, sum);
    const LaneMask behind[2] = {sum[0] < 0, sum[1] < 0};
    const LaneMask any = behind[0] | behind[1];
    if (!(any[0] | any[1] | any[2] | any[3])) return -1;
    for (int i = 0; i < 6; ++i)
      if (behind[i / 4][i % 4]) return i;
    return -1;
  }
};

// Bounds how far the planes of a run of frusta have moved, so that a box tested once keeps its
// answer for as long as no plane can have crossed it: most boxes stand still while the camera
// glides, and only those near a plane need testing again.
//
// Why the answer cannot change while Holds: scale each plane (n, w) to (n, w) / |n|_1, which
// keeps the sign of every value. Over a box whose coordinates are at most R in magnitude, a
// scaled plane's value at the box's farthest corner moves by at most |dn|_1 * R + |dw| when the
// scaled plane moves by (dn, dw); moved_ and shifted_ add up the largest such |dn|_1 and |dw| of
// the six planes, rounded up at every step. The float test's own sum (four roundings of terms
// whose magnitudes add up to at most |n|_1 * R + |w|) errs by less than 2^-21 * (R + |w| / |n|_1)
// in scaled units, and kTolerance allows 2^-16 of that (plus kTiny for underflow) both when a
// box is marked and when it is checked. So while drift + tolerance now < margin - tolerance
// then, every plane's computed sign is the one it had. Only the frusta given to Advance count:
// one passed over in between changes no answer. The margin's own rounding (a relative 2^-21) is
// taken off it, and doubles are pushed outwards by 2^-48 and 2^-40 relative, far more than the
// few roundings of each step can lose.
class FrustumDrift {
 public:
  // What a box's test leaves for later frames.
  struct Mark {
    float reach = 0;     // the largest magnitude of the box's coordinates
    uint32_t epoch = 0;  // 0: nothing marked
    double until = 0;    // the answer holds while reach * slope + offset stays below this
  };
  // Boxes are tested against f from now on.
  void Advance(const Frustum& f);
  // The mark of a box just tested against the current frustum, with the test's margin.
  Mark Remember(const Bounds& box, float margin) const;
  // Whether the test that left m would still give the same answer for the same box.
  bool Holds(const Mark& m) const { return m.epoch == epoch_ && m.reach * slope_ + offset_ < m.until; }
  // The same for the box moved by at most travel world units along each axis since it was
  // tested: it reaches that much further out, and its corners move at most that far along each
  // scaled normal (|n|_1 = 1).
  bool HoldsMoved(const Mark& m, double travel) const {
    return m.epoch == epoch_ && ((m.reach + travel) * slope_ + offset_ + travel) * (1 + 0x1p-48) < m.until;
  }

 private:
  double last_[6][4]{};    // the scaled planes of the current frustum
  double lastOffset_ = 0;  // the largest |w| among them
  uint32_t epoch_ = 0;     // a new one forgets every mark
  bool lastFinite_ = false;
  double moved_ = 0, shifted_ = 0;
  double tolSlope_ = 0, tolOffset_ = 0;  // the current frustum's rounding allowance
  double slope_ = 0, offset_ = 0;
};

}  // namespace engine
