// The Bullet pieces of one 3D world and the conversions between Bullet and engine types.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/core/math.h"

namespace engine {
class Engine;
class Physics3DSystem;
}  // namespace engine

namespace engine::detail {

// Broadphase groups: objects that move with a body meet everything; static colliders meet only
// those, never each other.
constexpr int kMovingGroup = 1 << 6;
constexpr int kFixedGroup = 1 << 7;
constexpr int kMovingMask = kMovingGroup | kFixedGroup;
constexpr int kFixedMask = kMovingGroup;

// What a Bullet object's user pointer holds.
constexpr int kColliderObject = 1;  // a Collider with an object of its own
constexpr int kBodyObject = 2;      // a Body3D whose compound holds its solid colliders

inline btVector3 ToBullet(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(Vec3 position, Quat rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

// Broadphase pairing by group, and never two objects of the same body.
struct PairFilter3D : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet refreshes the broadphase bounds of every object each step. While no body is simulated
// (all kinematic), this world refreshes only those that moved or changed shape since, and a static
// collider that moved only once its bounds meet those of an object that moves with a body (static
// colliders meet nothing else) or a ray that is cast: until then its old bounds can lead to no
// contact, only to a pair that finds none.
class DynamicsWorld3D : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::addRigidBody;
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void updateAabbs() override;
  // Advances the world by one step of `step` seconds, as stepSimulation(step, 0) would.
  void Step(btScalar step);
  // Before a ray from `from` to `to`: the moved static colliders it may meet get their bounds.
  void RefreshAlong(const btVector3& from, const btVector3& to);

 private:
  void Refresh(btCollisionObject& object);
  // Whether a body is simulated (neither static nor kinematic).
  bool Simulating() const;
  // Whether a sphere around the static collider that holds it, widened by the contact threshold
  // (and a little for rounding), reaches into the volume of an object it can meet.
  bool Reaches(const btCollisionObject& object) const;
  std::vector<btCollisionObject*> waiting_;  // moved static colliders, this step
  std::vector<btDbvtAabbMm> meeting_;        // broadphase volumes of the objects they can meet
};

struct World3D {
  explicit World3D(Vec3 gravity) {
    world.setGravity(ToBullet(gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }
  PairFilter3D filter;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld3D world{&dispatcher, &broadphase, &solver, &config};
};

// The engine's 3D physics system for a component being attached. Without it the component could
// only do nothing, so that is a programmer error: logged, and an assertion in debug builds.
Physics3DSystem* RequirePhysics3D(Engine& engine, const char* component);

}  // namespace engine::detail
