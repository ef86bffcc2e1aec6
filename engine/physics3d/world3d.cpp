#include "engine/physics3d/detail/world3d.h"

#include "engine/physics3d/physics3d.h"

namespace engine::detail {

namespace {

// A compound's children move inside it without moving the object.
int ShapeRevision(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  return shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getUpdateRevision() : 0;
}

// The revisions of the object and its shape when its bounds were last refreshed are kept in its
// second and third user indices. An object (re)added holds bounds without the contact threshold
// until its first refresh, which comes at the next step whatever it meets, as in Bullet's own.
constexpr int kNeverRefreshed = -1;

bool Moved(const btCollisionObject& object) {
  return object.getUpdateRevisionInternal() != object.getUserIndex2() ||
         ShapeRevision(object) != object.getUserIndex3();
}

bool IsStaticCollider(const btCollisionObject& object) {
  return (object.getBroadphaseHandle()->m_collisionFilterGroup & kFixedGroup) != 0;
}

// The bounds Bullet gives the object: its shape's box widened by the contact threshold.
btDbvtAabbMm BoundsOf(const btCollisionObject& object) {
  btVector3 low, high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  return btDbvtAabbMm::FromMM(low - threshold, high + threshold);
}

}  // namespace

void DynamicsWorld3D::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  object->setUserIndex2(kNeverRefreshed);
}

void DynamicsWorld3D::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  body->setUserIndex2(kNeverRefreshed);
}

void DynamicsWorld3D::Refresh(btCollisionObject& object) {
  updateSingleAabb(&object);
  object.setUserIndex2(object.getUpdateRevisionInternal());
  object.setUserIndex3(ShapeRevision(object));
}

bool DynamicsWorld3D::Reaches(const btCollisionObject& object) const {
  const btVector3& p = object.getWorldTransform().getOrigin();
  const float r = static_cast<const Collider*>(object.getUserPointer())->sync_.reach * 1.001f +
                  gContactBreakingThreshold + 1e-3f;
  for (const btDbvtAabbMm& v : meeting_) {
    const btVector3& low = v.Mins();
    const btVector3& high = v.Maxs();
    if (p.x() + r >= low.x() && p.x() - r <= high.x() && p.y() + r >= low.y() && p.y() - r <= high.y() &&
        p.z() + r >= low.z() && p.z() - r <= high.z())
      return true;
  }
  return false;
}

bool DynamicsWorld3D::Simulating() const {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject()) return true;
  return false;
}

void DynamicsWorld3D::updateAabbs() {
  // Where bodies are simulated, their contacts are solved in the order the broadphase finds the
  // pairs, which depends on every refresh: there every object is refreshed, as by Bullet itself.
  if (Simulating()) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) Refresh(*m_collisionObjects[i]);
    return;
  }
  waiting_.clear();
  meeting_.clear();
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject& object = *m_collisionObjects[i];
    if (!object.getBroadphaseHandle()) continue;
    if (IsStaticCollider(object)) {
      if (object.getUserIndex2() == kNeverRefreshed)
        Refresh(object);
      else if (Moved(object))
        waiting_.push_back(&object);
      continue;
    }
    // Bullet moves simulated bodies itself, and their bounds sweep ahead with their speed.
    if (!object.isStaticOrKinematicObject() || Moved(object)) Refresh(object);
    meeting_.push_back(static_cast<const btDbvtProxy*>(object.getBroadphaseHandle())->leaf->volume);
  }
  for (btCollisionObject* object : waiting_) {
    if (!Reaches(*object)) continue;
    const btDbvtAabbMm bounds = BoundsOf(*object);
    for (const btDbvtAabbMm& other : meeting_) {
      if (!Intersect(bounds, other)) continue;
      Refresh(*object);
      break;
    }
  }
}

void DynamicsWorld3D::Step(btScalar step) {
  if (Simulating()) {
    stepSimulation(step, 0);
    return;
  }
  // Without a simulated body nothing falls, is pushed, integrated or put to sleep, and nothing
  // reads the speeds Bullet derives for kinematic bodies: of a step there remain the contacts
  // and each kinematic body's pose kept as its previous one, from which a step that simulates
  // again derives their speed.
  releasePredictiveContacts();
  btDispatcherInfo& info = getDispatchInfo();
  info.m_timeStep = step;
  info.m_stepCount = 0;
  info.m_debugDraw = getDebugDrawer();
  performDiscreteCollisionDetection();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody& body = *m_nonStaticRigidBodies[i];
    if (!body.isKinematicObject() || body.getActivationState() == ISLAND_SLEEPING) continue;
    // Its bounds are fresh from this step; the previous pose does not move them.
    const bool fresh = !Moved(body);
    body.setInterpolationWorldTransform(body.getWorldTransform());
    if (fresh) body.setUserIndex2(body.getUpdateRevisionInternal());
  }
}

void DynamicsWorld3D::RefreshAlong(const btVector3& from, const btVector3& to) {
  btVector3 low = from, high = from;
  low.setMin(to);
  high.setMax(to);
  const btDbvtAabbMm ray = btDbvtAabbMm::FromMM(low, high);
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject& object = *m_collisionObjects[i];
    if (object.getBroadphaseHandle() && IsStaticCollider(object) && Moved(object) &&
        Intersect(BoundsOf(object), ray))
      Refresh(object);
  }
}

}  // namespace engine::detail
