// The frustum's box test against the plain reading of it: a box is outside when all eight of its
// corners lie behind one plane.
#include "engine/render/frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/random.h"

namespace engine {
namespace {

bool AllCornersBehindAPlane(const Frustum& f, const Bounds& b) {
  for (const Vec4& p : f.planes) {
    bool behind = true;
    for (int i = 0; i < 8; ++i) {
      const Vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w >= 0) behind = false;
    }
    if (behind) return true;
  }
  return false;
}

struct View {
  const char* name;
  Vec3 eye, target;
};

class FrustumBoxes : public ::testing::TestWithParam<View> {};

// Views looking along every sign of each axis, so that each plane picks different corners.
TEST_P(FrustumBoxes, AgreeWithTheCornerByCornerTest) {
  const View& v = GetParam();
  const Mat4 projection = glm::perspective(glm::radians(60.f), 0.5625f, 0.3f, 50.f);
  const Frustum f = Frustum::FromViewProjection(projection * glm::lookAt(v.eye, v.target, {0, 1, 0}));
  Random random(7);
  uint8_t hint = 0;
  int inside = 0, outside = 0;
  for (int i = 0; i < 4000; ++i) {
    const float x = random.Range(-40.f, 40.f), y = random.Range(-40.f, 40.f), z = random.Range(-40.f, 40.f);
    const float w = random.Range(0.f, 6.f), h = random.Range(0.f, 6.f), d = random.Range(0.f, 6.f);
    const Bounds box{{x, y, z}, {x + w, y + h, z + d}};
    const bool expected = !AllCornersBehindAPlane(f, box);
    ASSERT_EQ(f.Intersects(box), expected) << "box " << i;
    ASSERT_EQ(f.Intersects(box, hint), expected) << "box " << i << " with hint " << int(hint);
    (expected ? inside : outside)++;
  }
  EXPECT_GT(inside, 100);
  EXPECT_GT(outside, 100);
}

INSTANTIATE_TEST_SUITE_P(Views, FrustumBoxes,
                         ::testing::Values(View{"AlongZ", {0, 0, -10}, {0, 0, 0}},
                                           View{"BackAlongZ", {0, 0, 10}, {0, 0, 0}},
                                           View{"Diagonal", {-8, 5, -8}, {2, -1, 3}},
                                           View{"OtherDiagonal", {9, -6, 7}, {-3, 2, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
