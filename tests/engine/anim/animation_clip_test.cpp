#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

AnimCurve ScalarCurve(Interpolation interpolation) {
  AnimCurve c;
  c.property = AnimProperty::LocalPosition;
  c.interpolation = interpolation;
  c.keys = {{0.5f, Vec4(10, 0, 0, 0)}, {1.5f, Vec4(20, 0, 0, 0)}, {2.5f, Vec4(0, 0, 0, 0)}};
  return c;
}

TEST(AnimCurve, SamplesBetweenAndBeyondKeys) {
  struct Case {
    Interpolation interpolation;
    float t, expected;
  };
  const Case cases[] = {
      {Interpolation::Linear, 0.f, 10}, {Interpolation::Linear, 0.5f, 10},  // held before the first key
      {Interpolation::Linear, 1.f, 15}, {Interpolation::Linear, 2.f, 10},
      {Interpolation::Linear, 9.f, 0},  // held after the last key
      {Interpolation::Smooth, 1.f, 15}, {Interpolation::Smooth, 0.75f, 10 + 10 * 0.15625f},
      {Interpolation::Step, 1.49f, 10}, {Interpolation::Step, 1.5f, 20},
      {Interpolation::Step, 2.4f, 20},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ScalarCurve(c.interpolation).Sample(c.t).x, c.expected, 1e-4f)
        << "interpolation " << static_cast<int>(c.interpolation) << " t " << c.t;
  }
}

TEST(AnimCurve, ActiveKeysStepAndQuaternionKeysSlerp) {
  AnimationClip clip("C");
  clip.Active("", {{0, true}, {1, false}});
  clip.Rotation("", {{0, FromEuler(0, 0, 0)}, {1, FromEuler(0, 90, 0)}});
  const AnimCurve& active = clip.curves()[0];
  EXPECT_EQ(active.Sample(0.99f).x, 1.f);
  EXPECT_EQ(active.Sample(1.f).x, 0.f);
  const Vec4 mid = clip.curves()[1].Sample(0.5f);
  const Quat q(mid.w, mid.x, mid.y, mid.z);
  EXPECT_NEAR(Angle(q, FromEuler(0, 45, 0)), 0, 0.01f);
}

TEST(AnimationClip, LengthIsTheLastKeyUnlessGiven) {
  AnimationClip byKeys("A");
  byKeys.Position("", {{0, {0, 0, 0}}, {0.75f, {1, 0, 0}}})
      .Scale("Child", {{0, {1, 1, 1}}, {1.25f, {2, 2, 2}}});
  EXPECT_FLOAT_EQ(byKeys.length(), 1.25f);
  AnimationClip given("B", WrapMode::Loop, 2.f);
  given.Position("", {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}});
  EXPECT_FLOAT_EQ(given.length(), 2.f);
  EXPECT_EQ(given.wrapMode(), WrapMode::Loop);
}

TEST(AnimationClip, WrapTimeForEachMode) {
  struct Case {
    WrapMode mode;
    float t, expected;
  };
  const Case cases[] = {
      {WrapMode::Once, 0.5f, 0.5f},     {WrapMode::Once, 3.f, 2.f},     {WrapMode::ClampForever, 7.f, 2.f},
      {WrapMode::Loop, 2.5f, 0.5f},     {WrapMode::Loop, 4.f, 0.f},     {WrapMode::PingPong, 2.5f, 1.5f},
      {WrapMode::PingPong, 4.5f, 0.5f}, {WrapMode::PingPong, 1.f, 1.f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(AnimationClip::WrapTime(c.t, 2.f, c.mode), c.expected, 1e-5f)
        << "mode " << static_cast<int>(c.mode) << " t " << c.t;
  EXPECT_EQ(AnimationClip::WrapTime(5.f, 0.f, WrapMode::Loop), 0.f);  // an empty clip stays at 0
}

}  // namespace
}  // namespace engine
