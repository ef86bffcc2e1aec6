// The lane forms of the per-item matrix values give glm's bits, signed zeros included; a NaN
// stays a NaN (its sign is the compiler's choice in glm's code as well).
#include "engine/render/detail/matrix_lanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// Compares float by float on the raw bits, because == would accept 0 against -0 and reject a NaN
// against itself. T must consist of floats without padding, since each four bytes are read as one.
template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(float) == 0);
  for (size_t i = 0; i < sizeof(T) / sizeof(float); ++i) {
    float x, y;
    std::memcpy(&x, reinterpret_cast<const char*>(&a) + i * sizeof(float), sizeof x);
    std::memcpy(&y, reinterpret_cast<const char*>(&b) + i * sizeof(float), sizeof y);
    // Two NaNs match whatever their sign or payload; a NaN against a number falls through to the
    // byte compare and fails.
    if (std::isnan(x) && std::isnan(y)) continue;
    if (std::memcmp(&x, &y, sizeof x) != 0) return false;
  }
  return true;
}

// Matrices apply right to left: scale first, then rotation, then translation, so the position is
// neither scaled nor turned.
Mat4 Trs(Vec3 position, Vec3 degrees, Vec3 scale) {
  return glm::translate(Mat4(1.f), position) * glm::mat4_cast(FromEuler(degrees)) *
         glm::scale(Mat4(1.f), scale);
}

struct Case {
  std::string name;
  Mat4 model;
};

std::vector<Case> Cases() {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Mat4 negativeZeros(1.f);
  negativeZeros[0][1] = negativeZeros[1][0] = negativeZeros[2][0] = -0.f;
  Mat4 withNaN = Trs({1, 2, 3}, {10, 20, 30}, {1, 1, 1});
  // Column 1, row 2, which lies in the upper 3x3 part that both functions under test read.
  withNaN[1][2] = kNaN;
  Mat4 withInfinity = Trs({0, 0, 0}, {0, 45, 0}, {2, 2, 2});
  withInfinity[0][0] = kInf;
  // Two cases reach a zero determinant by different routes: the flattened one has a zero scale,
  // while 1e-20 cubed is 1e-60, far below the smallest float, and underflows. The inverse then
  // divides by zero, and the resulting infinities and NaNs must match too.
  return {
      {"identity", Mat4(1.f)},
      {"moved only", Trs({4, -2, 7}, {0, 0, 0}, {1, 1, 1})},
      {"turned about every axis", Trs({0.5f, 1, -3}, {33, -71, 12}, {1, 1, 1})},
      {"uneven scale", Trs({0, 0, 0}, {0, 0, 25}, {0.25f, 3, 1.5f})},
      {"mirrored", Trs({1, 1, 1}, {10, 80, -40}, {-1, 1.5f, 1})},
      {"flattened (no inverse)", Trs({2, 0, 0}, {0, 30, 0}, {1, 0, 1})},
      {"tiny scale", Trs({0, 0, 0}, {5, 5, 5}, {1e-20f, 1e-20f, 1e-20f})},
      {"negative zeros", negativeZeros},
      {"a NaN", withNaN},
      {"an infinity", withInfinity},
  };
}

TEST(MatrixLanes, NormalMatrixAndMirroringMatchGlmBitForBit) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const glm::mat3 linear(c.model);
    const glm::mat3 want = glm::transpose(glm::inverse(linear));
    // Starts at 7 so that an element left unwritten shows up as a mismatch.
    glm::mat3 got(7.f);
    bool mirrored = false;
    detail::NormalMatrixOf(c.model, got, mirrored);
    EXPECT_TRUE(SameBits(got, want));
    // A NaN determinant compares false with < 0, so such a model must count as not mirrored.
    EXPECT_EQ(mirrored, glm::determinant(linear) < 0);
  }
}

TEST(MatrixLanes, ExtentMatchesTheColumnLoopBitForBit) {
  const std::vector<Bounds> boxes = {
      {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}, {{1, -2, 0}, {3, 5, 0}}, {{0, 0, 0}, {0, 0, 0}}};
  for (const Case& c : Cases())
    for (const Bounds& box : boxes) {
      SCOPED_TRACE(c.name);
      const Vec3 e = box.size() * 0.5f;
      Vec3 want(0.f);
      // Each world axis sums the absolute matrix row times the half size; translation plays no
      // part. For the second box the half size is (1, 3.5, 0), which the identity returns
      // unchanged. Terms are added in column order, and since float addition depends on order,
      // another order could differ in the last bit.
      for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k) want[axis] += std::abs(c.model[k][axis]) * e[k];
      EXPECT_TRUE(SameBits(detail::ExtentOf(box, c.model), want));
    }
}

}  // namespace
}  // namespace engine
