// Per-item matrix values worked out four lanes at a time (GCC and clang vector extensions, plain
// code where there is no SIMD). Each lane does exactly the operations glm does for its element,
// in the same order, so the results are the same bits: the lanes only save instructions.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine::detail {

typedef float MatrixLanes __attribute__((vector_size(16)));
typedef int32_t MatrixLaneBits __attribute__((vector_size(16)));

inline MatrixLanes LanesOf(const Vec4& v) {
  MatrixLanes l;
  std::memcpy(&l, &v, sizeof l);
  return l;
}

// transpose(inverse(mat3(model))), and whether its determinant is negative: glm::inverse's
// cofactors, each negated one flipped by its sign bit before the scaling as glm's unary minus
// does (which keeps even a NaN's sign as glm leaves it).
inline void NormalMatrixOf(const Mat4& m, glm::mat3& normal, bool& mirrored) {
  const MatrixLanes s0 = {m[0][1], m[0][0], m[0][0], 0}, t0 = {m[0][2], m[0][2], m[0][1], 0};
  const MatrixLanes s1 = {m[1][1], m[1][0], m[1][0], 0}, t1 = {m[1][2], m[1][2], m[1][1], 0};
  const MatrixLanes s2 = {m[2][1], m[2][0], m[2][0], 0}, t2 = {m[2][2], m[2][2], m[2][1], 0};
  const MatrixLanes c0 = s1 * t2 - s2 * t1;  // the transpose's columns, before their signs
  const MatrixLanes c1 = s0 * t2 - s2 * t0;
  const MatrixLanes c2 = s0 * t1 - s1 * t0;
  const float det = m[0][0] * c0[0] - m[1][0] * c1[0] + m[2][0] * c2[0];
  mirrored = det < 0;
  const float inv = 1.f / det;
  constexpr int32_t kSign = INT32_MIN;
  const MatrixLaneBits middle = {0, kSign, 0, 0}, ends = {kSign, 0, kSign, 0};
  // Vector casts keep the bits.
  const MatrixLanes n0 = (MatrixLanes)((MatrixLaneBits)c0 ^ middle) * inv;
  const MatrixLanes n1 = (MatrixLanes)((MatrixLaneBits)c1 ^ ends) * inv;
  const MatrixLanes n2 = (MatrixLanes)((MatrixLaneBits)c2 ^ middle) * inv;
  normal[0] = Vec3(n0[0], n0[1], n0[2]);
  normal[1] = Vec3(n1[0], n1[1], n1[2]);
  normal[2] = Vec3(n2[0], n2[1], n2[2]);
}

// The half size along each world axis of a local box under m's first three columns, summed
// from zero in column order as a loop over them would.
inline Vec3 ExtentOf(const Bounds& local, const Mat4& m) {
  const Vec3 e = local.size() * 0.5f;
  const MatrixLaneBits magnitude = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
  MatrixLanes ext = {0, 0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const MatrixLanes column = (MatrixLanes)((MatrixLaneBits)LanesOf(m[k]) & magnitude);
    ext = ext + column * e[k];
  }
  return {ext[0], ext[1], ext[2]};
}

}  // namespace engine::detail
