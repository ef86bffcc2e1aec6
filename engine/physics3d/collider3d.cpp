/*
 * Keeps a collider's settings and turns them into Bullet shapes on request. Setters that change
 * the geometry or the trigger state only mark the collider dirty; the physics system rebuilds it
 * at its next sync, so several changes between steps cost one rebuild. Detaching clears the system
 * pointer, which keeps the destructor from releasing a second time.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics3d/detail/world3d.h"
#include "engine/physics3d/physics3d.h"

namespace engine {

namespace {

// Scaled shapes smaller than this do not exist in the world (an object scaled to 0).
constexpr float kMinExtent = 1e-4f;

}  // namespace

Collider::Collider(Vec3 center, bool isTrigger, bool raiseEvents, ColliderMaterial material)
    : center_(center), isTrigger_(isTrigger), raiseEvents_(raiseEvents), material_(material) {}

Collider::~Collider() {
  if (!system_) return;
  system_->ReleaseCollider(*this);
  system_->Unregister(*this);
}

void Collider::OnAttach() {
  system_ = detail::RequirePhysics3D(engine(), "Collider");
  if (system_) system_->Register(*this);
}

void Collider::OnDetach() {
  if (!system_) return;
  system_->ReleaseCollider(*this);
  system_->Unregister(*this);
  system_ = nullptr;
}

void Collider::OnLiveChanged(bool live) {
  live_ = live;
  dirty_ = true;
  if (!live && system_) system_->ReleaseCollider(*this);
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  MarkDirty();
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  MarkDirty();
}

BoxCollider::BoxCollider(BoxColliderDef def)
    : Collider(def.center, def.isTrigger, def.raiseEvents, def.material), size_(def.size) {}

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  MarkDirty();
}

// Bullet takes half extents, and abs lets mirrored scales work: size (1, 2, 1) at scale (2, 1, -1)
// gives (1, 1, 0.5). One side below the minimum is enough for no shape.
std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
  const Vec3 half = glm::abs(size_ * scale) * 0.5f;
  if (half.x < kMinExtent || half.y < kMinExtent || half.z < kMinExtent) return nullptr;
  return std::make_unique<btBoxShape>(detail::ToBullet(half));
}

SphereCollider::SphereCollider(SphereColliderDef def)
    : Collider(def.center, def.isTrigger, def.raiseEvents, def.material), radius_(def.radius) {}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkDirty();
}

// A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, -2) gives 1.5.
std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
  const Vec3 s = glm::abs(scale);
  const float r = std::abs(radius_) * std::max({s.x, s.y, s.z});
  if (r < kMinExtent) return nullptr;
  return std::make_unique<btSphereShape>(r);
}

}  // namespace engine
