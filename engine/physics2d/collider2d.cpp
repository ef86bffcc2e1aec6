/*
 * Turns box and circle colliders into Box2D fixtures. Changing the size, radius, offset or trigger
 * flag leaves an existing fixture alone and only marks the collider dirty; CreateFixture then
 * builds from the values current at that moment. Attaching registers the collider with the physics
 * system, and detaching or destruction releases and unregisters it.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"

namespace engine {

namespace {

// Scaled shapes smaller than this do not exist in the world (an object scaled to 0).
constexpr float kMinExtent = 1e-4f;

b2FixtureDef FixtureDef(const b2Shape& shape, bool trigger, const Collider2DMaterial& m, Collider2D* self) {
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = trigger;
  def.friction = m.friction;
  def.restitution = m.bounciness;
  def.density = m.density;
  // Leads from a fixture back to its collider, so the collider must stay at its address for as
  // long as the fixture exists.
  def.userData.pointer = reinterpret_cast<uintptr_t>(self);
  return def;
}

}  // namespace

Collider2D::Collider2D(Vec2 offset, bool isTrigger, Collider2DMaterial material)
    : offset_(offset), isTrigger_(isTrigger), material_(material) {}

Collider2D::~Collider2D() {
  if (!system_) return;
  system_->ReleaseCollider(*this, false);
  system_->Unregister(*this);
}

void Collider2D::OnAttach() {
  system_ = engine().GetSystem<Physics2DSystem>();
  if (system_) system_->Register(*this);
}

void Collider2D::OnDetach() {
  if (!system_) return;
  system_->ReleaseCollider(*this, false);
  system_->Unregister(*this);
  system_ = nullptr;
}

void Collider2D::OnLiveChanged(bool live) {
  // Marked dirty in both directions, so a collider that becomes live again does not count as up to
  // date.
  live_ = live;
  MarkDirty();
  if (!live && system_) system_->ReleaseCollider(*this, true);
}

void Collider2D::MarkDirty() {
  dirty_ = true;
  sync_.steadyAt = 0;
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  MarkDirty();
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  MarkDirty();
}

BoxCollider2D::BoxCollider2D(BoxCollider2DDef def)
    : Collider2D(def.offset, def.isTrigger, def.material), size_(def.size) {}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  MarkDirty();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, Vec3 placement, Vec2 scale) {
  // Box2D takes half sizes, and a mirrored object has a negative scale: width 2 at scale -3 gives
  // 3.
  const float hx = std::abs(size_.x * scale.x) * 0.5f;
  const float hy = std::abs(size_.y * scale.y) * 0.5f;
  // The limit applies to the half sizes: a box thinner than 0.0002 either way gets no fixture, and
  // the caller receives null.
  if (hx < kMinExtent || hy < kMinExtent) return nullptr;
  b2PolygonShape shape;
  // The placement holds the box's centre in the body's frame in x and y, and its angle in radians
  // in z.
  shape.SetAsBox(hx, hy, {placement.x, placement.y}, placement.z);
  b2FixtureDef def = FixtureDef(shape, isTrigger(), material(), this);
  // Box2D copies the shape, so the local one may go out of scope.
  return body.CreateFixture(&def);
}

CircleCollider2D::CircleCollider2D(CircleCollider2DDef def)
    : Collider2D(def.offset, def.isTrigger, def.material), radius_(def.radius) {}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  MarkDirty();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, Vec3 placement, Vec2 scale) {
  // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, -3) gives
  // 1.5.
  const float r = std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.y));
  if (r < kMinExtent) return nullptr;
  b2CircleShape shape;
  shape.m_p = {placement.x, placement.y};
  shape.m_radius = r;
  b2FixtureDef def = FixtureDef(shape, isTrigger(), material(), this);
  return body.CreateFixture(&def);
}

}  // namespace engine
