// Contact bookkeeping of the 3D world: which collider pairs touch, and the begin events their
// changes raise. Pairs are keyed by creation serials so events come in the same order on every run.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics3d/physics3d.h"

class btCollisionDispatcher;

namespace engine::detail {

class Contacts3D {
 public:
  // The collider behind a Bullet object; childIndex picks a body's solid part (-1: the first).
  static Collider* ColliderAt(const btCollisionObject* object, int childIndex);
  // The body a Bullet object moves with, or null.
  static Body3D* OwnerBody(const btCollisionObject* object);
  static bool IsTrigger(const btCollisionObject* object);

  // After a step: gathers touching pairs from the contact manifolds, delivers the new ones.
  void Update(btCollisionDispatcher& dispatcher);
  // A collider leaves the world: its pairs are forgotten (they begin again when it returns).
  void Remove(Collider& collider);
  void Clear();

 private:
  struct Key {
    uint64_t a = 0, b = 0;
    bool operator<(const Key& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  struct Pair {
    Ref<Collider> a, b;  // in key order
    bool trigger = false;
    float closest = 0;         // smallest point distance, units (negative: overlapping)
    std::vector<Vec3> points;  // world contact points
  };
  void Deliver();

  std::map<Key, Pair> touching_;
  std::vector<Pair> queue_;  // pairs whose begin is still to be delivered
  bool delivering_ = false;
};

}  // namespace engine::detail
