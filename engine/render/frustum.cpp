#include "engine/render/frustum.h"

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
  }
  return f;
}

}  // namespace engine
