// What the 3D physics system keeps between steps to sync a collider with its object cheaply.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Body3D;
class Transform;
}  // namespace engine

namespace engine::detail {

// A transform's world rotation and scale, read again only when a local rotation or scale up its
// chain of parents changed: the objects that physics follows mostly just translate.
class Lineage {
 public:
  // Brings rotation() and scale() to transform.rotation() and transform.lossyScale(), bit for bit.
  // structureVersion is the engine's: the chain is looked up again when it changes. False when
  // every local rotation and scale on the chain is as at the last call, so nothing changed.
  bool Read(const Transform& transform, uint64_t structureVersion);
  Quat rotation() const { return rotation_; }
  Vec3 scale() const { return scale_; }

 private:
  struct Link {
    const Transform* transform;
    Quat rotation;  // local, as last read
    Vec3 scale;
  };
  std::vector<Link> links_;  // the transform first, then its parents
  uint64_t version_ = 0;
  Quat rotation_{1, 0, 0, 0};
  Vec3 scale_{1, 1, 1};
};

struct ColliderSync {
  Vec3 builtScale{1, 1, 1};
  float reach = 0;               // radius of a sphere around the shape's centre that holds all of it
  Vec3 placedPosition{0, 0, 0};  // as a part: pose in the body's frame; else world pose
  Quat placedRotation{1, 0, 0, 0};
  // Body3D components on the collider's object and above, nearest first, and the structure
  // version they were found at.
  std::vector<Body3D*> bodiesAbove;
  uint64_t bodiesVersion = 0;
  // The body it moves with as last found, good while the system's body generation holds.
  Body3D* body = nullptr;
  uint64_t bodyGeneration = 0;
  // World version and body pose at the last sync: while they hold, the sync would change nothing.
  uint64_t worldVersion = 0;
  Vec3 bodyPosition{0, 0, 0};
  Quat bodyRotation{1, 0, 0, 0};
  Lineage lineage;
};

}  // namespace engine::detail
