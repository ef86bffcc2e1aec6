// Vector and rotation types with the helpers the game's motion rules use.
// World convention: x right, y up, z forward (into the screen); angles in degrees.
#pragma once

#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Bitwise: a sign of zero or a NaN counts as a change, as it would in whatever follows from the
// value. For caches that must give the bits a fresh computation would.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// The first three columns (rotation and scale of an affine matrix), bit for bit.
inline bool SameLinearBits(const Mat4& a, const Mat4& b) {
  return std::memcmp(&a[0], &b[0], 3 * sizeof(Vec4)) == 0;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Hex(unsigned rgb, float a = 1.f) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
  }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

inline Quat Identity() { return Quat(1, 0, 0, 0); }

// Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
Quat FromEuler(Vec3 degrees);
inline Quat FromEuler(float x, float y, float z) { return FromEuler({x, y, z}); }
// Inverse of FromEuler; each angle in [0, 360).
Vec3 ToEuler(const Quat& q);

// Angle between two rotations in degrees (0..180).
float Angle(const Quat& a, const Quat& b);
// Turns a toward b by at most maxDegrees without passing b.
Quat RotateTowards(const Quat& a, const Quat& b, float maxDegrees);
// Rotation looking along forward with the given up direction.
Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
// Shortest rotation turning direction from onto direction to.
Quat FromToRotation(Vec3 from, Vec3 to);
// Spherical interpolation with t clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);

float Clamp01(float t);
// a + b held within 32 bits: a total, a balance or a counter stops at the limit instead of
// wrapping around (2147483647 + 1 stays 2147483647).
int32_t AddSaturated(int32_t a, int64_t b);
// Linear interpolation with t clamped to 0..1.
float Lerp(float a, float b, float t);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Color Lerp(const Color& a, const Color& b, float t);
// Moves toward target by at most maxDelta without passing it.
float MoveTowards(float current, float target, float maxDelta);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

}  // namespace engine
