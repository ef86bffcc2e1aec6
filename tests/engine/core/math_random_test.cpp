/*
 * Checks the random generator's bounds and repeatability, then the rotation and easing helpers.
 * The generators use fixed seeds, so a failing draw comes back on the next run. Angles are in
 * degrees throughout. Most rotation tests compare the angle between two rotations within a
 * tolerance, but the FromEuler test demands equal bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
namespace {

TEST(Random, WholeDrawsIncludeTheLowAndExcludeTheHighBound) {
  Random r(7);
  struct Case {
    int a, b;
  };
  for (Case c : {Case{0, 2}, Case{5, 16}, Case{-15, 15}, Case{0, 360}}) {
    int lo = INT32_MAX, hi = INT32_MIN;
    // Enough draws to meet both ends of the widest case: one given value out of 360 is missed by
    // 5000 draws about once in a million.
    for (int i = 0; i < 5000; ++i) {
      const int v = r.Range(c.a, c.b);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, c.a);
    EXPECT_EQ(hi, c.b - 1);
  }
  // An empty range gives back its bound.
  EXPECT_EQ(r.Range(4, 4), 4);
}

// With the bounds reversed the first is still included and the second still left out, so 80 down
// to 70 gives 71 to 80.
TEST(Random, DescendingWholeBoundsStayWithinThem) {
  Random r(3);
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(80, 70);
    EXPECT_GT(v, 70);
    EXPECT_LE(v, 80);
  }
}

TEST(Random, RealDrawsStayInsideTheClosedRange) {
  Random r(11);
  for (int i = 0; i < 5000; ++i) {
    const float v = r.Range(-10.f, 10.f);
    EXPECT_GE(v, -10.f);
    EXPECT_LE(v, 10.f);
    const float u = r.Value();
    EXPECT_GE(u, 0.f);
    EXPECT_LE(u, 1.f);
    EXPECT_LE(glm::length(r.InsideUnitCircle()), 1.f);
    EXPECT_LE(glm::length(r.InsideUnitSphere()), 1.f);
  }
}

// A point is its coordinates drawn in order x, y, z, redrawn while outside: the same on every
// target, whatever order the compiler gives to a call's arguments.
TEST(Random, InsidePointsDrawTheirCoordinatesInWrittenOrder) {
  // Both generators start from one seed and must stay in step. A single extra, missing or swapped
  // draw would shift every later point, also across the change from sphere to circle.
  Random point(5), draws(5);
  for (int i = 0; i < 200; ++i) {
    Vec3 want;
    do {
      want.x = draws.Range(-1.f, 1.f);
      want.y = draws.Range(-1.f, 1.f);
      want.z = draws.Range(-1.f, 1.f);
    } while (glm::dot(want, want) > 1.f);
    const Vec3 got = point.InsideUnitSphere();
    ASSERT_EQ(got.x, want.x) << i;
    ASSERT_EQ(got.y, want.y) << i;
    ASSERT_EQ(got.z, want.z) << i;
  }
  for (int i = 0; i < 200; ++i) {
    Vec2 want;
    do {
      want.x = draws.Range(-1.f, 1.f);
      want.y = draws.Range(-1.f, 1.f);
    } while (glm::dot(want, want) > 1.f);
    const Vec2 got = point.InsideUnitCircle();
    ASSERT_EQ(got.x, want.x) << i;
    ASSERT_EQ(got.y, want.y) << i;
  }
}

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Rotations, RotateTowardsStopsAtTheTarget) {
  const Quat target = FromEuler(0, 0, 270);  // 90 degrees the short way
  // The turn is 90 degrees long, so a limit of 30 stops on the way and a limit of 200 stops at the
  // target instead of passing it.
  EXPECT_NEAR(Angle(Identity(), RotateTowards(Identity(), target, 30)), 30, 1e-3);
  EXPECT_NEAR(Angle(Identity(), RotateTowards(Identity(), target, 200)), 90, 1e-3);
  const Vec3 e = ToEuler(RotateTowards(Identity(), target, 45));
  // Half of a turn of -90 degrees is -45, which ToEuler reports as 315.
  EXPECT_NEAR(e.z, 315, 1e-2);
}

TEST(Rotations, EulerRoundTrip) {
  for (Vec3 d : {Vec3(0, 0, 4), Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(350, 5, 180)}) {
    const Quat q = FromEuler(d);
    // Compared as rotations, since different Euler triples can describe the same one.
    const Quat back = FromEuler(ToEuler(q));
    EXPECT_NEAR(Angle(q, back), 0, 1e-2) << d.x << " " << d.y << " " << d.z;
  }
}

// Traces print -0 and 0 apart: the shortcut for zero angles must give glm's bits exactly.
TEST(Rotations, FromEulerGivesTheBitsOfAxisAngleTurns) {
  // Zeros of both signs, angles too small to turn, and turns into every quadrant.
  const float angles[] = {0.f,    -0.f,  1e-44f, -1e-44f, 30.f,  -95.5f,  180.f, 360.f,
                          -720.f, 1e-3f, 200.f,  -300.f,  1e20f, -1e-30f, 540.f};
  for (float x : angles)
    for (float y : angles)
      for (float z : angles) {
        // The reference product applies z first, then x, then y. FromEuler must keep that order.
        const Quat plain = glm::angleAxis(y * kDeg2Rad, Vec3(0, 1, 0)) *
                           glm::angleAxis(x * kDeg2Rad, Vec3(1, 0, 0)) *
                           glm::angleAxis(z * kDeg2Rad, Vec3(0, 0, 1));
        const Quat fast = FromEuler(x, y, z);
        // Compares bytes because == takes -0 and 0 as equal.
        ASSERT_EQ(std::memcmp(&plain, &fast, sizeof plain), 0) << x << " " << y << " " << z;
      }
  // Turns about one axis alone take a path of their own: sweep them.
  Random r(5);
  for (int i = 0; i < 30000; ++i) {
    const float a = r.Range(-1000.f, 1000.f);
    // Turns about x, y and z in rotation, 10000 samples for each axis, with the other two angles
    // exactly zero.
    const Vec3 d = i % 3 == 0 ? Vec3(a, 0, 0) : i % 3 == 1 ? Vec3(0, a, 0) : Vec3(0, 0, a);
    const Quat plain = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0)) *
                       glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0)) *
                       glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    const Quat fast = FromEuler(d);
    ASSERT_EQ(std::memcmp(&plain, &fast, sizeof plain), 0) << d.x << " " << d.y << " " << d.z;
  }
}

TEST(Motion, MoveTowardsAndClampedLerp) {
  EXPECT_FLOAT_EQ(MoveTowards(0.f, 1.f, 0.3f), 0.3f);
  // 0.9 + 0.3 would pass 1, so the result is the target itself. The next line does the same
  // downwards.
  EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1.f, 0.3f), 1.f);
  EXPECT_FLOAT_EQ(MoveTowards(1.f, 0.f, 2.f), 0.f);
  // The way to (3, 4) is 5 long, so a step of 1 covers a fifth of it: (0.6, 0.8).
  const Vec2 p = MoveTowards(Vec2(0, 0), Vec2(3, 4), 1);
  EXPECT_NEAR(p.x, 0.6, 1e-5);
  EXPECT_FLOAT_EQ(Lerp(0.f, 10.f, 2.f), 10.f);
  EXPECT_FLOAT_EQ(Lerp(0.f, 10.f, -1.f), 0.f);
  // The factor 5 is clamped to 1, as in Lerp, so the turn ends at 90 degrees.
  EXPECT_NEAR(Angle(Identity(), Slerp(Identity(), FromEuler(0, 90, 0), 5)), 90, 1e-3);
}

TEST(Rotations, LookRotationFacesForward) {
  const Quat q = LookRotation({1, 0, 0});
  // Forward is +z: the rotation must carry that axis onto the direction asked for.
  const Vec3 f = q * Vec3(0, 0, 1);
  EXPECT_NEAR(f.x, 1, 1e-5);
  const Quat u = FromToRotation({0, 0, -1}, {0, 1, 0});
  const Vec3 t = u * Vec3(0, 0, -1);
  EXPECT_NEAR(t.y, 1, 1e-5);
}

}  // namespace
}  // namespace engine
