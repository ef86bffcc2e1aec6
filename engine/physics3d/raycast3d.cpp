/*
 * Finds the nearest collider along a ray. Raycast syncs the physics world from the scene,
 * refreshes the bounds the ray may need, then lets Bullet feed hits to a callback whose last hit
 * is mapped back to its collider.
 */
#include <cassert>
#include <cmath>

#include "engine/physics3d/detail/contacts3d.h"
#include "engine/physics3d/detail/world3d.h"
#include "engine/physics3d/physics3d.h"

namespace engine {

namespace {

// Far enough for any scene; Bullet needs a finite end point.
constexpr float kLongestRay = 1e5f;

// The closest hit, remembering which part of a body it met.
struct ClosestHit : btCollisionWorld::RayResultCallback {
  bool hitTriggers = true;
  int childIndex = -1;
  btVector3 normal{0, 0, 0};

  // Replaces Bullet's group and mask test, so collision filters hide nothing from the ray.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || !detail::Contacts3D::IsTrigger(object);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet drops hits beyond this fraction, so a later call brings a nearer hit and may
    // overwrite.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // For a compound shape Bullet passes the child's index in the triangle field.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

Collider* Physics3DSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* out,
                                   bool hitTriggers) {
  const float length = glm::length(direction);
  assert(length > 0 && "Raycast needs a direction");
  // Negated comparisons also turn away NaN, and hold where the assert is compiled out.
  if (!(length > 0) || !(maxDistance > 0)) return nullptr;
  const Vec3 dir = direction / length;
  const float reach = std::min(maxDistance, kLongestRay);
  // Code may have moved things since the last step.
  SyncFromScene();
  if (!world_) return nullptr;  // nothing to hit
  const btVector3 from = detail::ToBullet(origin);
  const btVector3 to = detail::ToBullet(origin + dir * reach);
  world_->world.updateAabbs();
  // updateAabbs can leave a moved static collider with old bounds when no other body is near;
  // without this the ray could miss it.
  world_->world.RefreshAlong(from, to);
  ClosestHit hit;
  hit.hitTriggers = hitTriggers;
  world_->world.rayTest(from, to, hit);
  if (!hit.hasHit()) return nullptr;
  Collider* collider = detail::Contacts3D::ColliderAt(hit.m_collisionObject, hit.childIndex);
  if (!collider) return nullptr;
  if (out) {
    out->collider = collider;
    out->gameObject = &collider->gameObject();
    // The fraction is of the clamped ray: 0.25 with a reach of 40 gives 10.
    out->distance = hit.m_closestHitFraction * reach;
    out->point = origin + dir * out->distance;
    out->normal = glm::normalize(detail::FromBullet(hit.normal));
  }
  return collider;
}

}  // namespace engine
