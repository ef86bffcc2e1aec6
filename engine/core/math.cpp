/*
 * Implements the rotation, interpolation and stepping helpers on top of glm. Euler angles enter
 * and leave in degrees, with radians used only inside. RotateTowards is built from Angle and
 * Slerp, and the Lerp and Slerp overloads share Clamp01, so none extrapolates. Degenerate input
 * such as parallel directions or a zero length is caught before the division or cross product it
 * would spoil.
 */
#include "engine/core/math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace {
// glm::angleAxis, without the calls for a zero angle (most keyed rotations turn about one axis
// only): sin(±0) is ±0 and cos(±0) is 1, so the bits are the same.
Quat AxisTurn(float radians, Vec3 axis) {
  const float half = radians * 0.5f;
  const float s = half == 0 ? half : std::sin(half);
  const float c = half == 0 ? 1.f : std::cos(half);
  return Quat(c, axis * s);
}
}  // namespace

Quat FromEuler(Vec3 d) {
  // A turn about one axis with the other angles +0: the two products leave that turn's cos and
  // sin as they are and +0 elsewhere, bit for bit, while its sine and cosine are not zero.
  uint32_t bits[3];
  std::memcpy(bits, &d, sizeof bits);
  // The test is on bits, so -0 does not count as +0 and takes the general path. (0, 90, 0) picks
  // axis 1 and yields w and y of about 0.7071; all zeros pick axis 0 but fail the half != 0 test
  // below.
  const int axis = (bits[1] | bits[2]) == 0   ? 0
                   : (bits[0] | bits[2]) == 0 ? 1
                   : (bits[0] | bits[1]) == 0 ? 2
                                              : -1;
  if (axis >= 0) {
    const float half = d[axis] * kDeg2Rad * 0.5f;
    if (half != 0 && std::isfinite(half)) {
      const float s = std::sin(half), c = std::cos(half);
      if (s != 0 && c != 0) {
        return axis == 0 ? Quat(c, s, 0.f, 0.f) : axis == 1 ? Quat(c, 0.f, s, 0.f) : Quat(c, 0.f, 0.f, s);
      }
    }
  }
  const Quat qx = AxisTurn(d.x * kDeg2Rad, Vec3(1, 0, 0));
  const Quat qy = AxisTurn(d.y * kDeg2Rad, Vec3(0, 1, 0));
  const Quat qz = AxisTurn(d.z * kDeg2Rad, Vec3(0, 0, 1));
  // The rightmost factor acts first, so z turns before x and x before y; ToEuler relies on this
  // order.
  return qy * qx * qz;
}

namespace {
float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  // A tiny negative angle plus 360 can round to exactly 360, which must become 0 to stay in range.
  // An ordinary -90 becomes 270.
  if (a >= 360.f) a -= 360.f;
  return a;
}
}  // namespace

Vec3 ToEuler(const Quat& q) {
  // Matrix of the rotation, then decompose R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]
  const float sx = -m[2][1];
  float x, y, z;
  // Here sx is the sine of x. asin covers only -90 to 90 degrees, so a turn built from (100, 0, 0)
  // comes back as about (80, 180, 180), the same rotation in other angles.
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(std::clamp(sx, -1.f, 1.f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Within about 0.26 degrees of straight up or down, y and z turn about the same axis and
    // cannot be told apart, so z is set to 0 and y carries the whole turn.
    x = sx > 0 ? kPi / 2 : -kPi / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from pushing
  // acos out of its domain.
  const float d = std::min(std::abs(glm::dot(a, b)), 1.f);
  // Near 1 acos is too coarse in float, so rotations less than about 0.16 degrees apart count as
  // equal.
  return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * kRad2Deg;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(glm::slerp(a, bb, t));
}

Quat RotateTowards(const Quat& a, const Quat& b, float maxDegrees) {
  const float angle = Angle(a, b);
  // Snaps to b once Angle reads 0, which also avoids dividing by zero. Otherwise 30 of 90 degrees
  // gives t = 1/3.
  if (angle == 0.f) return b;
  if (maxDegrees <= 0.f) return a;
  return Slerp(a, b, std::min(1.f, maxDegrees / angle));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return Identity();
  forward = glm::normalize(forward);
  Vec3 right = glm::cross(up, forward);
  // With up parallel to forward the cross product vanishes, so x serves as right: looking along
  // (0, 1, 0) with the default up gives u = (0, 0, -1).
  if (glm::length(right) < 1e-6f) right = Vec3(1, 0, 0);
  right = glm::normalize(right);
  const Vec3 u = glm::cross(forward, right);
  glm::mat3 m(right, u, forward);
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  from = glm::normalize(from);
  to = glm::normalize(to);
  const float d = glm::dot(from, to);
  if (d > 1.f - 1e-6f) return Identity();
  if (d < -1.f + 1e-6f) {
    // Opposite directions leave the axis open, so one perpendicular to from is chosen, using y
    // when from lies along x.
    Vec3 axis = glm::cross(Vec3(1, 0, 0), from);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), from);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  return glm::normalize(glm::rotation(from, to));
}

float Clamp01(float t) {
  return t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
}
int32_t AddSaturated(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}
Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float MoveTowards(float c, float t, float d) {
  // Returning t itself makes the arrival exact: from 8 toward 10 by 3 gives 10, while from 0 it
  // gives 3.
  if (std::abs(t - c) <= d) return t;
  return c + (t > c ? d : -d);
}
template <class V>
static V MoveTowardsV(V c, V t, float d) {
  const V delta = t - c;
  const float len = glm::length(delta);
  // The zero-length test matters for a negative d, where len <= d fails and the division would be
  // by zero.
  if (len <= d || len == 0.f) return t;
  return c + delta / len * d;
}
Vec2 MoveTowards(Vec2 c, Vec2 t, float d) {
  return MoveTowardsV(c, t, d);
}
Vec3 MoveTowards(Vec3 c, Vec3 t, float d) {
  return MoveTowardsV(c, t, d);
}

}  // namespace engine
