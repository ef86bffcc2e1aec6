#include "engine/physics2d/detail/sync2d.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine::detail {

namespace {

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
  if (!SameBits(q, rotation_)) {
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
