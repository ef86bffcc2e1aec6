/*
 * Keeps a body's settings and velocities and passes them on to a Box2D body while one exists. The
 * setters store the value first, so it is kept even with no Box2D body, while the velocity and
 * mass getters prefer the Box2D body's own figures. Attaching registers with the physics system,
 * and detaching releases the Box2D body and unregisters. Ceasing to be live releases the Box2D
 * body but keeps the registration.
 */
#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"

namespace engine {

namespace {

b2BodyType ToBox2D(BodyType2D type) {
  switch (type) {
    case BodyType2D::Static:
      return b2_staticBody;
    case BodyType2D::Kinematic:
      return b2_kinematicBody;
    case BodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

Body2D::Body2D(Body2DDef def) : def_(def) {
  AddKind(kKind);
}

Body2D::~Body2D() {
  // Null after OnDetach, so a body that was detached first is not released and unregistered twice.
  if (!system_) return;
  system_->ReleaseBody(*this);
  system_->Unregister(*this);
}

void Body2D::OnAttach() {
  system_ = engine().GetSystem<Physics2DSystem>();
  if (system_) system_->Register(*this);
}

void Body2D::OnDetach() {
  if (!system_) return;
  system_->ReleaseBody(*this);
  system_->Unregister(*this);
  system_ = nullptr;
}

void Body2D::OnLiveChanged(bool live) {
  live_ = live;
  if (!live && system_) system_->ReleaseBody(*this);
}

void Body2D::SetType(BodyType2D type) {
  if (type == def_.type) return;
  def_.type = type;
  // The velocity setters ignore static bodies, so old values are cleared here, or the getters
  // would go on reporting them while there is no Box2D body.
  if (type == BodyType2D::Static) {
    velocity_ = {0, 0};
    angularVelocity_ = 0;
  }
  if (body_) {
    body_->SetType(ToBox2D(type));
    // Box2D recomputes the mass from the fixtures when the type changes, so the mass settings
    // count as outdated.
    massDirty_ = true;
    if (system_) system_->ApplyBodySettings(*this);
  }
}

Vec2 Body2D::velocity() const {
  if (body_) return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
  return velocity_;
}

void Body2D::SetVelocity(Vec2 velocity) {
  if (def_.type == BodyType2D::Static) return;
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Body2D::angularVelocity() const {
  // Box2D turns in radians per second and this class in degrees: 180 set here is about 3.14 in the
  // Box2D body.
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Body2D::SetAngularVelocity(float degreesPerSecond) {
  if (def_.type == BodyType2D::Static) return;
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Body2D::SetGravityScale(float scale) {
  def_.gravityScale = scale;
  if (body_) body_->SetGravityScale(scale);
}

float Body2D::mass() const {
  return body_ ? body_->GetMass() : def_.mass;
}

void Body2D::SetMass(float kg) {
  // A negative mass is stored as 0.
  def_.mass = kg < 0 ? 0 : kg;
  massDirty_ = true;
  if (body_ && system_) system_->ApplyBodySettings(*this);
}

void Body2D::SetFreezeRotation(bool freeze) {
  def_.freezeRotation = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);
  // SetFixedRotation also makes Box2D recompute the mass data.
  massDirty_ = true;
  if (system_) system_->ApplyBodySettings(*this);
}

}  // namespace engine
