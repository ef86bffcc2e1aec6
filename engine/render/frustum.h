// The six planes of a camera's view volume, for the view tests and culling on the CPU.
#pragma once

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct Frustum {
  // Plane (a, b, c, d): points with a*x + b*y + c*z + d >= 0 are inside.
  Vec4 planes[6];

  // From a view-projection matrix with OpenGL clip depth (-w..w).
  static Frustum FromViewProjection(const Mat4& viewProjection);
  // True when the box touches the view volume (conservative near the corners).
  bool Intersects(const Bounds& box) const;
};

}  // namespace engine
