/*
 * Turns Bullet's contact manifolds into begin events, one per pair of touching colliders. Each
 * update gathers the current pairs into a fresh map, compares it with the map of the step before,
 * queues the pairs that are new and then delivers the queue to the behaviours on both sides.
 * Bullet objects are traced back to colliders and bodies through their user index, which says what
 * type the user pointer has.
 */
#include "engine/physics3d/detail/contacts3d.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics3d/detail/world3d.h"

namespace engine::detail {

namespace {

// A pair starts once its surfaces are this close (units) and lasts while Bullet keeps any point
// of it, that is within its contact breaking distance, so resting contacts do not flicker.
constexpr float kBeginDistance = 0.005f;

// Collects before any handler runs, so a handler that adds or removes components does not disturb
// the walk over them. The body's object is skipped when it is the collider's own, or its
// behaviours would hear twice.
std::vector<Ref<Behaviour>> ReceiversOf(Collider& collider) {
  std::vector<Ref<Behaviour>> out;
  auto collect = [&](GameObject& object) {
    for (auto& c : object.components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
  };
  collect(collider.gameObject());
  if (Body3D* body = collider.attachedBody(); body && &body->gameObject() != &collider.gameObject())
    collect(body->gameObject());
  return out;
}

bool Listening(const Ref<Behaviour>& b) {
  return b && b->created() && b->ActiveAndEnabled();
}

}  // namespace

// Both directions of the group test must pass: two static colliders fail, as group 128 and mask 64
// share no bit. The body test then rejects a trigger against the solid parts of its own body; two
// null owners do not count as equal.
bool PairFilter3D::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  Body3D* bodyA = Contacts3D::OwnerBody(static_cast<btCollisionObject*>(a->m_clientObject));
  Body3D* bodyB = Contacts3D::OwnerBody(static_cast<btCollisionObject*>(b->m_clientObject));
  return !(bodyA && bodyA == bodyB);
}

Collider* Contacts3D::ColliderAt(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  auto* body = static_cast<Body3D*>(object->getUserPointer());
  if (body->parts_.empty()) return nullptr;
  // An index outside the parts, such as -1, falls back to the first part.
  if (childIndex < 0 || childIndex >= static_cast<int>(body->parts_.size())) return body->parts_[0];
  return body->parts_[childIndex];
}

Body3D* Contacts3D::OwnerBody(const btCollisionObject* object) {
  if (object->getUserIndex() == kBodyObject) return static_cast<Body3D*>(object->getUserPointer());
  if (object->getUserIndex() == kColliderObject)
    return static_cast<Collider*>(object->getUserPointer())->attached_;
  return nullptr;
}

bool Contacts3D::IsTrigger(const btCollisionObject* object) {
  return object->getUserIndex() == kColliderObject &&
         static_cast<Collider*>(object->getUserPointer())->isTrigger_;
}

void Contacts3D::Update(btCollisionDispatcher& dispatcher) {
  std::map<Key, Pair> now;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      Collider* a = ColliderAt(m->getBody0(), p.m_index0);
      Collider* b = ColliderAt(m->getBody1(), p.m_index1);
      if (!a || !b || a == b || !a->raiseEvents_ || !b->raiseEvents_) continue;
      // Ordering by serial gives a pair the same key whichever way round Bullet reports it, and
      // merges points from several manifolds.
      if (b->serial_ < a->serial_) std::swap(a, b);
      auto [it, fresh] = now.try_emplace(Key{a->serial_, b->serial_});
      Pair& pair = it->second;
      if (fresh) {
        pair.a = a;
        pair.b = b;
        pair.trigger = a->isTrigger_ || b->isTrigger_;
        // Starts from a real distance, since the default 0 would win the minimum: a pair 0.015
        // apart would then pass as touching.
        pair.closest = p.getDistance();
      }
      pair.closest = std::min(pair.closest, p.getDistance());
      pair.points.push_back(FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f));
    }
  }
  // The begin distance applies to new pairs only. At 0.015 a new pair is dropped and tried again
  // next step, while a known one stays and raises nothing.
  for (auto it = now.begin(); it != now.end();) {
    const bool known = touching_.count(it->first) > 0;
    if (!known && it->second.closest > kBeginDistance) {
      it = now.erase(it);  // near but not touching yet
      continue;
    }
    if (!known) queue_.push_back(it->second);
    ++it;
  }
  // Stored before delivery, so that a collider removed by a handler is erased from the current
  // map.
  touching_ = std::move(now);
  Deliver();
}

void Contacts3D::Remove(Collider& collider) {
  for (auto it = touching_.begin(); it != touching_.end();)
    it = (it->first.a == collider.serial_ || it->first.b == collider.serial_) ? touching_.erase(it)
                                                                              : std::next(it);
}

void Contacts3D::Clear() {
  touching_.clear();
  queue_.clear();
}

// A nested call returns at once and leaves its pairs to the outer loop, which rereads the queue
// size each round. Handlers may also clear the queue, which simply ends the loop.
void Contacts3D::Deliver() {
  if (delivering_) return;
  delivering_ = true;
  for (size_t i = 0; i < queue_.size(); ++i) {
    // A copy, because a handler that grows or clears the queue would invalidate a reference.
    const Pair pair = queue_[i];
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? pair.a.get() : pair.b.get();
      Collider* other = side == 0 ? pair.b.get() : pair.a.get();
      if (!self || !other) break;
      Collision collision{other, &other->gameObject(), pair.points};
      for (auto& receiver : ReceiversOf(*self)) {
        // Tested again before each call, because an earlier handler may have switched off the
        // receiver or destroyed a collider.
        if (!Listening(receiver) || !pair.a || !pair.b) continue;
        if (pair.trigger)
          receiver->OnTriggerBegin(*other);
        else
          receiver->OnCollisionBegin(collision);
      }
    }
  }
  queue_.clear();
  delivering_ = false;
}

}  // namespace engine::detail
