// The six planes of a camera's view volume, for the view tests and culling on the CPU.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct Frustum {
  // Plane (a, b, c, d): points with a*x + b*y + c*z + d >= 0 are inside.
  Vec4 planes[6];
  // Per plane and axis, which corner of a box lies furthest along the plane's normal: 0 takes
  // the box's minimum, 3 its maximum (an index into a box's six corner values). The signs are the
  // same for every box of a frame, so they are chosen once, with the planes.
  uint8_t far[6][3] = {};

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
  bool Outside(int i, const Corners& c) const {
    // The corner furthest along the plane normal.
    const Vec4& p = planes[i];
    const uint8_t* f = far[i];
    return p.x * c.v[f[0]] + p.y * c.v[1 + f[1]] + p.z * c.v[2 + f[2]] + p.w < 0;
  }
};

}  // namespace engine
