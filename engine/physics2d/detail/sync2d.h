// What the 2D physics system keeps between steps to sync bodies and colliders with their objects
// cheaply. Every value here is one the plain sync would compute again, bit for bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Body2D;
class Transform;
}  // namespace engine

namespace engine::detail {

// Object pose in the plane: x, y and the turn of its x axis about z in radians.
Vec3 ReadPose2D(const Transform& transform);

// ReadPose2D, with the turn worked out again only when the world rotation changed: the objects
// that physics follows mostly just move.
class PoseReader {
 public:
  PoseReader();
  Vec3 Read(const Transform& transform);

 private:
  Quat rotation_{1, 0, 0, 0};
  float turn_;
};

// Cosine and sine of an angle, worked out again only when the angle changed.
class TurnCache {
 public:
  // Brings c and s to those of angle (radians).
  void Set(float angle) {
    if (std::memcmp(&angle, &angle_, sizeof angle) != 0) Turn(angle);
  }
  float c = 1, s = 0;  // of +0 exactly

 private:
  void Turn(float angle);
  float angle_ = 0;
};

struct BodySync2D {
  Vec3 objectPose{0, 0, 0};  // object pose (x, y, angle in radians) as last pushed or written
  Vec3 bodyPose{0, 0, 0};    // simulated pose after that push or write
  Vec3 readPose{0, 0, 0};    // object pose as read by this step's sync, bit for bit
  PoseReader pose;
};

struct ColliderSync2D {
  Vec3 ownPose{0, 0, 0};    // pose of the own static body (x, y, angle)
  Vec3 placement{0, 0, 0};  // collider pose within the body's frame when built
  Vec2 builtScale{1, 1};
  // Body2D components on the collider's object and above, nearest first, and the structure
  // version they were found at.
  std::vector<Body2D*> bodiesAbove;
  uint64_t bodiesVersion = 0;
  // The body it moves with as last found, good while the system's body generation holds.
  Body2D* body = nullptr;
  uint64_t bodyGeneration = 0;
  // World version and body frame at the last sync: while both hold, the sync is skipped.
  uint64_t worldVersion = 0;
  Vec3 frame{0, 0, 0};
  // The body generation at which the last sync left the collider built, clean and on the body it
  // found; 0 once it is made dirty or released.
  uint64_t steadyAt = 0;
  PoseReader pose;
  TurnCache frameTurn;  // of frame.z
};

}  // namespace engine::detail
