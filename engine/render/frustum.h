// The six planes of a camera's view volume, for the view tests and culling on the CPU.
#pragma once

#include <cstdint>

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
  // the view usually stays out behind the same plane); hint is updated.
  bool Intersects(const Bounds& box, uint8_t& hint) const {
    if (hint < 6 && Outside(hint, box)) return false;
    const int plane = FirstOutside(box);
    if (plane < 0) return true;
    hint = static_cast<uint8_t>(plane);
    return false;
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

  // One plane's lane: the same sum as FirstOutside's.
  bool Outside(int plane, const Bounds& box) const {
    const int h = plane / 4, l = plane % 4;
    const float x = maxX_[h][l] * box.max.x + minX_[h][l] * box.min.x;
    const float y = maxY_[h][l] * box.max.y + minY_[h][l] * box.min.y;
    const float z = maxZ_[h][l] * box.max.z + minZ_[h][l] * box.min.z;
    return x + y + z + w_[h][l] < 0;
  }
  // The first plane the box lies wholly behind, or -1.
  int FirstOutside(const Bounds& box) const {
    LaneMask behind[2];
    for (int h = 0; h < 2; ++h) {
      const Lanes x = maxX_[h] * box.max.x + minX_[h] * box.min.x;
      const Lanes y = maxY_[h] * box.max.y + minY_[h] * box.min.y;
      const Lanes z = maxZ_[h] * box.max.z + minZ_[h] * box.min.z;
      behind[h] = (x + y + z + w_[h]) < 0;
    }
    const LaneMask any = behind[0] | behind[1];
    if (!(any[0] | any[1] | any[2] | any[3])) return -1;
    for (int i = 0; i < 6; ++i)
      if (behind[i / 4][i % 4]) return i;
    return -1;
  }
};

}  // namespace engine
