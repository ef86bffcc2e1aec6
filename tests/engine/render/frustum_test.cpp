// The frustum's box test against the plain reading of it: a box is outside when all eight of its
// corners lie behind one plane. Answers kept across frames by the drift must be the ones a fresh
// test gives.
#include "engine/render/frustum.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/random.h"

namespace engine {
namespace {

// Only a plane with all eight corners behind it counts, so a box near a frustum edge that lies
// outside but straddles two planes still passes as visible. The fast test is held to this same
// cautious answer.
bool AllCornersBehindAPlane(const Frustum& f, const Bounds& b) {
  for (const Vec4& p : f.planes) {
    bool behind = true;
    for (int i = 0; i < 8; ++i) {
      // Each bit of i picks min or max on one axis: i = 5 (binary 101) gives max.x, min.y, max.z.
      const Vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
      // A corner exactly on the plane gives 0 and counts as in front, so a box that just touches a
      // plane is not outside.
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
  // Declared outside the loop and not reset, so whatever one box leaves here goes into the next
  // box's test, where it must not change the answer.
  uint8_t hint = 0;
  int inside = 0, outside = 0;
  for (int i = 0; i < 4000; ++i) {
    const float x = random.Range(-40.f, 40.f), y = random.Range(-40.f, 40.f), z = random.Range(-40.f, 40.f);
    const float w = random.Range(0.f, 6.f), h = random.Range(0.f, 6.f), d = random.Range(0.f, 6.f);
    const Bounds box{{x, y, z}, {x + w, y + h, z + d}};
    const bool expected = !AllCornersBehindAPlane(f, box);
    ASSERT_EQ(f.Intersects(box), expected) << "box " << i;
    ASSERT_EQ(f.Intersects(box, hint), expected) << "box " << i << " with hint " << int(hint);
    // Starts negative so that a call that left the margin unwritten would fail the check below.
    float margin = -1;
    ASSERT_EQ(f.Intersects(box, margin), expected) << "box " << i << " with its margin";
    ASSERT_GE(margin, 0) << "box " << i;
    (expected ? inside : outside)++;
  }
  // Keeps the comparison from passing on one-sided data: both answers must turn up over 100 times
  // among the 4000 boxes.
  EXPECT_GT(inside, 100);
  EXPECT_GT(outside, 100);
}

INSTANTIATE_TEST_SUITE_P(Views, FrustumBoxes,
                         ::testing::Values(View{"AlongZ", {0, 0, -10}, {0, 0, 0}},
                                           View{"BackAlongZ", {0, 0, 10}, {0, 0, 0}},
                                           View{"Diagonal", {-8, 5, -8}, {2, -1, 3}},
                                           View{"OtherDiagonal", {9, -6, 7}, {-3, 2, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera's pose and field of view at a frame.
struct Pose {
  Vec3 eye;
  float yawDegrees = 0, fov = 60;
};

struct Path {
  const char* name;
  // Must depend on the frame number alone: the test asks for frame 0 again after building the
  // boxes from it.
  std::function<Pose(int frame)> at;
  double minKept;       // the share of answers kept that shows the drift at work
  bool crosses = true;  // some box changes sides on the way
};

Frustum FrustumOf(const Pose& p) {
  const Mat4 projection = glm::perspective(glm::radians(p.fov), 0.5625f, 0.3f, 200.f);
  const float yaw = glm::radians(p.yawDegrees);
  // Yaw 0 looks along +z and yaw 90 along +x.
  const Vec3 forward(std::sin(yaw), 0, std::cos(yaw));
  return Frustum::FromViewProjection(projection * glm::lookAt(p.eye, p.eye + forward, {0, 1, 0}));
}

// Boxes strewn around the path, and boxes placed on each plane of the first view to within a
// few units in the last place, either side.
std::vector<Bounds> Boxes(const Frustum& first, Vec3 around) {
  Random random(11);
  std::vector<Bounds> boxes;
  for (int i = 0; i < 1500; ++i) {
    const Vec3 at =
        around + Vec3(random.Range(-120.f, 120.f), random.Range(-60.f, 60.f), random.Range(-40.f, 200.f));
    const Vec3 size(random.Range(0.f, 8.f), random.Range(0.f, 8.f), random.Range(0.f, 8.f));
    boxes.push_back({at, at + size});
  }
  for (int k = 0; k < 6; ++k)
    for (int i = 0; i < 40; ++i) {
      const Vec4& p = first.planes[k];
      const Vec3 n(p.x, p.y, p.z);
      const Vec3 at =
          around + Vec3(random.Range(-20.f, 20.f), random.Range(-20.f, 20.f), random.Range(1.f, 150.f));
      Bounds b{at, at + Vec3(random.Range(0.f, 3.f))};
      // The corner furthest along the plane's normal is the last to fall behind it, so this corner
      // alone decides the box's side of the plane.
      const Vec3 corner(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                        p.z >= 0 ? b.max.z : b.min.z);
      // Counted in lengths of n, so the plane need not be normalised. With n = (0, 0, 2), w = -10
      // and the corner at z = 8, the plane gives 6, onPlane is -6 / 4 = -1.5 and the shift is -3,
      // which puts the corner at z = 5, where the plane gives 0.
      const float onPlane = -(glm::dot(n, corner) + p.w) / glm::dot(n, n);
      // The random factor leaves the corner slightly short of the plane or past it: a shift of 100
      // units misses by at most about 0.0004.
      const Vec3 shift = n * onPlane * (1 + random.Range(-4e-6f, 4e-6f));
      boxes.push_back({b.min + shift, b.max + shift});
    }
  return boxes;
}

class FrustumDriftPaths : public ::testing::TestWithParam<Path> {};

// The renderer's use of the drift: a box keeps its answer while Holds, else is tested and marked.
TEST_P(FrustumDriftPaths, KeptAnswersAreTheFreshOnes) {
  const Path& path = GetParam();
  const std::vector<Bounds> boxes = Boxes(FrustumOf(path.at(0)), path.at(0).eye);
  struct Kept {
    FrustumDrift::Mark mark;
    bool inside = false;
  };
  std::vector<Kept> kept(boxes.size());
  FrustumDrift drift;
  int64_t checks = 0, keeps = 0, changes = 0;
  for (int frame = 0; frame < 240; ++frame) {
    const Frustum f = FrustumOf(path.at(frame));
    // Comes before any Holds or Remember of the frame, so that marks are judged and made against
    // the same frustum as the fresh answer.
    drift.Advance(f);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const bool fresh = f.Intersects(boxes[i]);
      Kept& k = kept[i];
      // In frame 0 no box has been tested yet and the marks are still default ones, so every box
      // takes the other branch.
      if (frame > 0 && drift.Holds(k.mark)) {
        ASSERT_EQ(k.inside, fresh) << "box " << i << " at frame " << frame;
        ++keeps;
      } else {
        float margin;
        // Compares with the old answer, so it has to run before k.inside is overwritten. Frame 0
        // is left out because the old answer there is just the initial false.
        changes += frame > 0 && k.inside != fresh;
        // Fills in margin, which has no value until then and which Remember needs on the next
        // line.
        k.inside = f.Intersects(boxes[i], margin);
        k.mark = drift.Remember(boxes[i], margin);
      }
      ++checks;
    }
  }
  // Frame 0 adds checks but no keeps, so the share can reach at most 239/240, about 0.996.
  EXPECT_GE(double(keeps) / double(checks), path.minKept);
  if (path.crosses) {
    EXPECT_GT(changes, 0) << "the path crosses no box";
  }
}

const float kDegrees = 1;
INSTANTIATE_TEST_SUITE_P(
    Cameras, FrustumDriftPaths,
    ::testing::Values(
        Path{"StandsStill",
             [](int) {
               return Pose{{0, 0, 0}};
             },
             0.85, false},
        Path{"Glides",
             [](int f) {
               return Pose{{0.05f * f, 0.02f * f, 0.1f * f}};
             },
             0.9},
        Path{"GlidesFarFromTheOrigin",
             [](int f) {
               // Near 5000 neighbouring floats lie about 0.0005 apart, so rounding weighs far more
               // here than in the same glide near the origin.
               return Pose{{5000 + 0.05f * f, 300, -4000 + 0.2f * f}};
             },
             0.9},
        Path{"GoesAndComesBack",
             [](int f) {
               // Runs out to x = 12 at frame 120 and is back at 0.1 by frame 239.
               return Pose{{f < 120 ? 0.1f * f : 0.1f * (240 - f), 0, 0}};
             },
             0.85},
        Path{"Turns",
             [](int f) {
               return Pose{{0, 0, 0}, kDegrees * 0.2f * f};
             },
             0.8},
        Path{"Zooms",
             [](int f) {
               return Pose{{0, 0, 0}, 0, 30 + 0.2f * f};
             },
             0.85},
        Path{"Shakes",
             [](int f) {
               // The three remainders have periods 7, 5 and 3, so the whole pose repeats only
               // every 105 frames.
               return Pose{{0.03f * float(f % 7) - 0.09f, 0.02f * float(f % 5), 0}, 0.05f * float(f % 3)};
             },
             0.7},
        Path{"Jumps",
             [](int f) {
               const int leg = f / 20;
               // Each leg stands still for 20 frames, then jumps. Frame 45 is leg 2: x = 5, z =
               // 14, yaw 60.
               return Pose{{10.f * float(leg % 4) - 15, 0, 7.f * float(leg % 3)}, 30.f * float(leg % 5)};
             },
             0.8}),
    [](const auto& info) { return std::string(info.param.name); });

// A frustum that is not finite keeps nothing, and nothing from before it survives.
TEST(FrustumDrift, NothingHoldsAcrossAFrustumThatIsNotANumber) {
  const Frustum good = FrustumOf(Pose{{0, 0, 0}});
  Mat4 broken(1.f);
  broken[0][0] = std::numeric_limits<float>::quiet_NaN();
  const Bounds box{{-1, -1, 10}, {1, 1, 12}};
  FrustumDrift drift;
  drift.Advance(good);
  float margin;
  ASSERT_TRUE(good.Intersects(box, margin));
  const FrustumDrift::Mark mark = drift.Remember(box, margin);
  // The same frustum again, so the mark must hold; this shows that the later failures come from
  // the broken frustum.
  drift.Advance(good);
  EXPECT_TRUE(drift.Holds(mark));
  drift.Advance(Frustum::FromViewProjection(broken));
  EXPECT_FALSE(drift.Holds(mark));
  // A mark made while the broken frustum is the current one must not hold either, even with a
  // margin from a good test.
  EXPECT_FALSE(drift.Holds(drift.Remember(box, margin)));
  // Going back to the very frustum the mark was made under does not revive it.
  drift.Advance(good);
  EXPECT_FALSE(drift.Holds(mark));
  const Bounds notANumber{{0, 0, std::numeric_limits<float>::quiet_NaN()}, {1, 1, 1}};
  // The answer itself is ignored; what counts is that a mark made from such a box does not hold.
  good.Intersects(notANumber, margin);
  EXPECT_FALSE(drift.Holds(drift.Remember(notANumber, margin)));
}

}  // namespace
}  // namespace engine
