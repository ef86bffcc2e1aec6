#include "engine/physics2d/detail/sync2d.h"

#include <cmath>
#include <cstring>

#include "engine/core/transform.h"

namespace engine::detail {

namespace {

// Bitwise, so that a sign of zero counts as a change, as it would in what follows from it.
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The one place the turn of a rotation is worked out, so that cached and fresh turns agree.
[[gnu::noinline]] float TurnOf(const Quat& rotation) {
  const Vec3 right = rotation * Vec3(1, 0, 0);
  return std::atan2(right.y, right.x);
}

}  // namespace

Vec3 ReadPose2D(const Transform& transform) {
  const Vec3 p = transform.position();
  return {p.x, p.y, TurnOf(transform.rotation())};
}

PoseReader::PoseReader() : turn_(TurnOf(rotation_)) {}

Vec3 PoseReader::Read(const Transform& transform) {
  const Vec3 p = transform.position();
  const Quat q = transform.rotation();
  if (!Same(q, rotation_)) {
    rotation_ = q;
    turn_ = TurnOf(q);
  }
  return {p.x, p.y, turn_};
}

void TurnCache::Turn(float angle) {
  angle_ = angle;
  c = std::cos(angle);
  s = std::sin(angle);
}

}  // namespace engine::detail
