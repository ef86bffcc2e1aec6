/*
 * Builds keyframe curves, samples them, and maps a running playing time into one pass of a clip.
 * The typed builders convert their keys to Vec4 and hand them to AddCurve, which checks them and
 * tracks the latest key time for length(). During playback Animation wraps its time with WrapTime,
 * then passes the result to each curve's Sample, which finds the two surrounding keys and lets
 * Between mix them. The search hint and pass count live with the caller, so sampling leaves the
 * clip itself unchanged and several players can share it.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Keys hold x, y, z, w but the Quat constructor takes w first, hence the reordering both ways.
// glm::slerp flips one end when the dot product is negative, so the turn takes the shorter arc.
Vec4 SlerpKeys(const Vec4& a, const Vec4& b, float f) {
  const Quat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
  const Quat q = glm::slerp(qa, qb, f);
  return {q.x, q.y, q.z, q.w};
}

template <class T, class Convert>
std::vector<Key<Vec4>> ToKeys(const std::vector<Key<T>>& in, Convert convert) {
  std::vector<Key<Vec4>> out;
  out.reserve(in.size());
  for (const auto& k : in) out.push_back({k.time, convert(k.value)});
  return out;
}

}  // namespace

Vec4 AnimCurve::Sample(float t) const {
  assert(!keys.empty() && "AnimCurve::Sample: a curve needs at least one key");
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // First key after t; keys are few per curve, and sorted.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Key<Vec4>& k) { return time < k.time; });
  // The early returns leave t strictly between the first and last key times, so next is neither
  // begin nor end and next - 1 exists.
  return Between(*(next - 1), *next, t);
}

Vec4 AnimCurve::Sample(float t, int& hint) const {
  assert(!keys.empty() && "AnimCurve::Sample: a curve needs at least one key");
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The interval [a, b) with a the last key at or before t, as upper_bound finds it.
  const auto fits = [&](size_t n) {
    // n indexes the key that closes the interval. The bounds are tested before any key is read, so
    // a stale or negative hint (huge once cast to size_t) is merely rejected.
    return n > 0 && n < keys.size() && keys[n - 1].time <= t && t < keys[n].time;
  };
  size_t n = static_cast<size_t>(hint);
  if (!fits(n)) {
    // Playback that crossed one key is caught here; a loop back to the start or a larger jump
    // needs the binary search. With keys at 0, 0.08 and 0.25, hint 1 and t = 0.1 move to n = 2.
    if (fits(n + 1)) {
      ++n;
    } else {
      n = static_cast<size_t>(std::upper_bound(keys.begin(), keys.end(), t,
                                               [](float time, const Key<Vec4>& k) { return time < k.time; }) -
                              keys.begin());
    }
    hint = static_cast<int>(n);
  }
  return Between(keys[n - 1], keys[n], t);
}

Vec4 AnimCurve::Between(const Key<Vec4>& a, const Key<Vec4>& b, float t) const {
  // Active is stepped here too because AddCurve accepts hand-built curves with any interpolation.
  if (interpolation == Interpolation::Step || property == AnimProperty::Active) return a.value;
  const float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.f;
  // Smooth starts and ends slowly: f = 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1
  // stay put.
  if (interpolation == Interpolation::Smooth) f = f * f * (3.f - 2.f * f);
  if (property == AnimProperty::LocalRotation && quaternionKeys) return SlerpKeys(a.value, b.value, f);
  // Euler angles mix per component in degrees, so keys 0 and 360 make a full turn, which
  // quaternion keys cannot express.
  return a.value + (b.value - a.value) * f;
}

AnimationClip::AnimationClip(std::string name, WrapMode wrapMode, float length)
    : name_(std::move(name)), wrapMode_(wrapMode), length_(length) {
  assert(length >= 0 && "AnimationClip: negative length");
}

void AnimationClip::SetLength(float seconds) {
  assert(seconds >= 0 && "AnimationClip::SetLength: negative length");
  length_ = seconds;
}

// Animation::AddClip sizes its per-curve lists from curves(), so add every curve before giving the
// clip to an Animation.
AnimationClip& AnimationClip::AddCurve(AnimCurve curve) {
  assert(!curve.keys.empty() && "AnimationClip: a curve needs at least one key");
  // Equal times are allowed and make a jump: at exactly that time Sample starts from the later of
  // the two keys.
  for (size_t i = 1; i < curve.keys.size(); ++i)
    assert(curve.keys[i - 1].time <= curve.keys[i].time && "AnimationClip: keys must ascend in time");
  lastKey_ = std::max(lastKey_, curve.keys.back().time);
  curves_.push_back(std::move(curve));
  return *this;
}

AnimationClip& AnimationClip::Position(const std::string& path, const std::vector<Key<Vec3>>& keys,
                                       Interpolation interpolation) {
  return AddCurve({path, AnimProperty::LocalPosition, interpolation, false,
                   ToKeys(keys, [](Vec3 v) { return Vec4(v, 0); })});
}

AnimationClip& AnimationClip::Euler(const std::string& path, const std::vector<Key<Vec3>>& degrees,
                                    Interpolation interpolation) {
  return AddCurve({path, AnimProperty::LocalRotation, interpolation, false,
                   ToKeys(degrees, [](Vec3 v) { return Vec4(v, 0); })});
}

AnimationClip& AnimationClip::Rotation(const std::string& path, const std::vector<Key<Quat>>& keys,
                                       Interpolation interpolation) {
  return AddCurve({path, AnimProperty::LocalRotation, interpolation, true, ToKeys(keys, [](Quat q) {
                     // Slerp and the weighted averaging in Animation both expect unit quaternions.
                     q = glm::normalize(q);
                     return Vec4(q.x, q.y, q.z, q.w);
                   })});
}

AnimationClip& AnimationClip::Scale(const std::string& path, const std::vector<Key<Vec3>>& keys,
                                    Interpolation interpolation) {
  return AddCurve({path, AnimProperty::LocalScale, interpolation, false,
                   ToKeys(keys, [](Vec3 v) { return Vec4(v, 0); })});
}

AnimationClip& AnimationClip::Active(const std::string& path, const std::vector<Key<bool>>& keys) {
  return AddCurve({path, AnimProperty::Active, Interpolation::Step, false,
                   ToKeys(keys, [](bool on) { return Vec4(on ? 1.f : 0.f, 0, 0, 0); })});
}

AnimationClip& AnimationClip::Tint(const std::string& path, const std::vector<Key<Color>>& keys,
                                   Interpolation interpolation) {
  return AddCurve({path, AnimProperty::Tint, interpolation, false,
                   ToKeys(keys, [](const Color& c) { return Vec4(c.r, c.g, c.b, c.a); })});
}

namespace {

// fmod(t, period) for t > 0 and period > 0. With n whole periods, t - n * period is exact in
// double (n below 2^29, period 24 bits), and once n is floor(t / period) it is the remainder
// fmod returns (exact and representable); so the result is fmod's, bit for bit.
float Remainder(float t, float period, double& passes) {
  if (t < period) {
    passes = 0;
    return t;
  }
  const double td = t, pd = period;
  // The negated comparison also sends NaN to fmod; passes keeps its old value on this path.
  if (!(td < pd * 1048576.0)) return std::fmod(t, period);  // many passes, inf or NaN
  // Tries the previous count first. With period 2 and passes 2, t = 5 gives r = 1 at once; t = 6.5
  // gives 2.5, out of range, so n becomes 3 and r 0.5.
  double n = passes;
  double r = td - n * pd;
  if (r < 0 || r >= pd) {
    // The quotient can round across a whole number, so the loops below step n until r lies in [0,
    // period).
    n = std::floor(td / pd);
    r = td - n * pd;
    while (r >= pd) r = td - ++n * pd;
    while (r < 0) r = td - --n * pd;
  }
  passes = n;
  return static_cast<float>(r);
}

// One wrap for both forms; they differ only in how the remainder is taken.
template <class TakeRemainder>
float Wrap(float t, float length, WrapMode mode, TakeRemainder remainder) {
  // Also guarantees the positive t and period that Remainder relies on.
  if (length <= 0 || t <= 0) return 0;
  switch (mode) {
    case WrapMode::Once:
    case WrapMode::ClampForever:
      return std::min(t, length);
    case WrapMode::Loop:
      return remainder(t, length);
    case WrapMode::PingPong: {
      // A period is a round trip: with length 2, t = 3 gives m = 3 and returns 1, on the way back.
      // Loop counts single passes instead, so a count kept across a mode change is corrected by
      // Remainder's range test.
      const float m = remainder(t, 2 * length);
      return m <= length ? m : 2 * length - m;
    }
  }
  return 0;
}

}  // namespace

float AnimationClip::WrapTime(float t, float length, WrapMode mode) {
  return Wrap(t, length, mode, [](float x, float period) { return std::fmod(x, period); });
}

float AnimationClip::WrapTime(float t, float length, WrapMode mode, double& passes) {
  return Wrap(t, length, mode, [&passes](float x, float period) { return Remainder(x, period, passes); });
}

}  // namespace engine
