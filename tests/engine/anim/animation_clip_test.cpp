/*
 * Checks how animation curves turn a time into a value and how clips turn playing time into clip
 * time. The first tests compare hand-worked results for each interpolation, wrap mode and way of
 * setting a clip's length. The last two run the stateful overloads, which take a pass count or a
 * key hint, against the plain ones over the same long list of times. The plain overloads are the
 * reference there, and results are compared bit by bit, so a faster path may not differ even in
 * rounding.
 */
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Three keys one second apart, with x going 10, 20, 0. The first key is at 0.5 rather than 0,
// which leaves room to sample before it.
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
  // The Smooth row at 0.75 is a quarter of the way from 10 to 20: 3u² - 2u³ with u = 0.25 gives
  // 0.15625, so x is 11.5625 where Linear would give 12.5. At the midpoint both give 15. Step
  // keeps 10 up to 1.49 and changes exactly on the key at 1.5.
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
  // The sampled Vec4 holds the quaternion as x, y, z, w, but Quat's constructor takes w first.
  const Quat q(mid.w, mid.x, mid.y, mid.z);
  EXPECT_NEAR(Angle(q, FromEuler(0, 45, 0)), 0, 0.01f);
}

// The last key is sought over all curves: the child's 1.25 outlasts the root's 0.75. A length
// given to the constructor wins over the keys, here 2 against 0.5.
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
  // All rows use a length of 2. Loop at 4 lands on 0, not on the end. PingPong runs back on the
  // second pass, so 2.5 becomes 2 - 0.5 = 1.5, and it repeats every 4 s, so 4.5 becomes 0.5.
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

// Stricter than ==, which would take 0 and -0 as equal.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Playing times as playback makes them: small steps summed in float (the sums drift from
// multiples of the step), a rewind, a jump far ahead and values at the edges.
std::vector<float> PlayingTimes(float step, int frames) {
  std::vector<float> times;
  float t = 0;
  for (int i = 0; i < frames; ++i) times.push_back(t += step);
  for (float x : {0.f, -1.f, 0.25f, 1e-30f, 123456.7f, 3e6f, 1e9f, 4e38f, INFINITY, 0.5f, NAN})
    times.push_back(x);
  // Resumes small steps right after the NaN, so state carried between calls must recover from it.
  t = 3.f;
  for (int i = 0; i < frames / 4; ++i) times.push_back(t += step);
  return times;
}

TEST(AnimationClip, WrapTimeWithPassesGivesTheValuesOfThePlainWrap) {
  struct Case {
    float length, step;
  };
  // Lengths a power of two apart from the step and not, tiny and huge.
  const Case cases[] = {{2.f, 1.f / 60},   {0.7f, 1.f / 60}, {1.f / 3, 0.0173f}, {0.25f, 0.25f},
                        {1e-3f, 1.f / 30}, {5e37f, 1e36f},   {3.f, 7.3f}};
  for (const Case& c : cases)
    for (WrapMode mode : {WrapMode::Loop, WrapMode::PingPong, WrapMode::Once, WrapMode::ClampForever}) {
      // Starts at 0 for each length and mode, then goes into every call of the inner loop, so the
      // rewinds and jumps in the times meet a count left by an earlier time.
      double passes = 0;
      for (float t : PlayingTimes(c.step, 2000)) {
        const float plain = AnimationClip::WrapTime(t, c.length, mode);
        const float fast = AnimationClip::WrapTime(t, c.length, mode, passes);
        // NaN results get their own test because two NaNs may differ in their bits.
        ASSERT_TRUE(SameBits(plain, fast) || (std::isnan(plain) && std::isnan(fast)))
            << "length " << c.length << " mode " << static_cast<int>(mode) << " t " << t << ": " << plain
            << " vs " << fast;
      }
    }
}

TEST(AnimCurve, SampleFromAHintGivesTheValuesOfThePlainSearch) {
  AnimationClip clip("C");
  // Repeated key times (a jump), a single key, and each interpolation.
  clip.Position(
      "", {{0, {0, 0, 0}}, {0.3f, {1, -2, 0}}, {0.3f, {5, 5, 5}}, {0.9f, {-1, 0, 2}}, {1.7f, {0, 0, 0}}});
  clip.Euler("A", {{0.1f, {0, 90, -30}}, {0.4f, {10, 0, 0}}, {1.f, {0, 0, 0}}}, Interpolation::Smooth);
  clip.Rotation("B", {{0, FromEuler(0, 0, 0)}, {0.5f, FromEuler(0, 170, 0)}, {1.2f, FromEuler(40, 0, 0)}});
  clip.Scale("C", {{0.5f, {1, 1, 1}}});
  clip.Active("D", {{0, true}, {0.6f, false}, {0.8f, true}});
  clip.Tint("E", {{0, Color::White()}, {0.2f, Color::Clear()}, {1.6f, Color::White()}}, Interpolation::Step);
  // The starting hints include -5 and 1000, which are no valid key index in any of these curves,
  // the longest having five keys.
  for (const AnimCurve& curve : clip.curves())
    for (int start : {0, 1, 3, -5, 1000}) {
      int hint = start;
      std::vector<float> times = PlayingTimes(0.0137f, 400);
      // Adds each key's own time and the float just below it, the two sides of the point where the
      // search moves to another pair of keys. For a key at 0 the lower one is a tiny negative
      // time.
      for (const Key<Vec4>& k : curve.keys) times.insert(times.end(), {std::nextafter(k.time, -1.f), k.time});
      for (float t : times) {
        // NaN has no order against the key times, so no pair of keys could be expected for it.
        if (std::isnan(t)) continue;
        const Vec4 plain = curve.Sample(t);
        const Vec4 fast = curve.Sample(t, hint);
        ASSERT_EQ(std::memcmp(&plain, &fast, sizeof plain), 0)
            << curve.path << " from hint " << start << " t " << t;
      }
    }
}

}  // namespace
}  // namespace engine
