// The six planes of a camera's view volume, for the view tests and culling on the CPU.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct Frustum {
  // Plane (a, b, c, d): points with a*x + b*y + c*z + d >= 0 are inside.
  Vec4 planes[6];
  // Per plane, the box corner furthest along its normal, as indices into a box's six floats
  // (min x, y, z, max x, y, z): worked out once per frustum instead of once per box and plane.
  uint8_t corners[6][3] = {{3, 4, 5}, {3, 4, 5}, {3, 4, 5}, {3, 4, 5}, {3, 4, 5}, {3, 4, 5}};

  // From a view-projection matrix with OpenGL clip depth (-w..w).
  static Frustum FromViewProjection(const Mat4& viewProjection);
  // True when the box touches the view volume (conservative near the corners). Inline: the
  // renderer asks it for every drawable of every frame.
  bool Intersects(const Bounds& box) const {
    const Corners c(box);
    for (int i = 0; i < 6; ++i)
      if (Outside(i, c)) return false;
    return true;
  }
  // The same answer, testing first the plane that rejected the box last time (a box that left
  // the view usually stays out behind the same plane); hint is updated.
  bool Intersects(const Bounds& box, uint8_t& hint) const {
    const Corners c(box);
    if (hint < 6 && Outside(hint, c)) return false;
    for (uint8_t i = 0; i < 6; ++i)
      if (i != hint && Outside(i, c)) {
        hint = i;
        return false;
      }
    return true;
  }

 private:
  struct Corners {
    explicit Corners(const Bounds& b) : v{b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z} {}
    float v[6];
  };
  bool Outside(int plane, const Corners& c) const {
    const Vec4& p = planes[plane];
    const uint8_t* k = corners[plane];
    return p.x * c.v[k[0]] + p.y * c.v[k[1]] + p.z * c.v[k[2]] + p.w < 0;
  }
};

}  // namespace engine
