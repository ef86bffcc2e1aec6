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
  bool Intersects(const Bounds& box) const {
    for (const Vec4& p : planes)
      if (Outside(p, box)) return false;
    return true;
  }
  // The same answer, testing first the plane that rejected the box last time (a box that left
  // the view usually stays out behind the same plane); hint is updated.
  bool Intersects(const Bounds& box, uint8_t& hint) const {
    if (hint < 6 && Outside(planes[hint], box)) return false;
    for (uint8_t i = 0; i < 6; ++i)
      if (i != hint && Outside(planes[i], box)) {
        hint = i;
        return false;
      }
    return true;
  }

 private:
  static bool Outside(const Vec4& p, const Bounds& box) {
    // The corner furthest along the plane normal.
    const float x = p.x >= 0 ? box.max.x : box.min.x, y = p.y >= 0 ? box.max.y : box.min.y,
                z = p.z >= 0 ? box.max.z : box.min.z;
    return p.x * x + p.y * y + p.z * z + p.w < 0;
  }
};

}  // namespace engine
