/*
 * Holds a body's settings and forwards changes to the simulated Bullet body when there is one.
 * Without one, velocity and force wait in fields until the physics system's sync makes a body and
 * hands them over. Attaching registers with the system; detaching, destruction and going out of
 * the live state release the Bullet body. A null system pointer means unregistered, so each entry
 * point tests it first.
 */
#include "engine/core/engine.h"
#include "engine/physics3d/detail/world3d.h"
#include "engine/physics3d/physics3d.h"

namespace engine {

using detail::ToBullet;

Body3D::Body3D(Body3DDef def) : def_(def) {}

Body3D::~Body3D() {
  if (!system_) return;
  system_->ReleaseBody(*this);
  system_->Unregister(*this);
}

void Body3D::OnAttach() {
  system_ = detail::RequirePhysics3D(engine(), "Body3D");
  if (system_) system_->Register(*this);
}

void Body3D::OnDetach() {
  if (!system_) return;
  system_->ReleaseBody(*this);
  system_->Unregister(*this);
  system_ = nullptr;
}

void Body3D::OnLiveChanged(bool live) {
  live_ = live;
  if (!live && system_) system_->ReleaseBody(*this);
}

void Body3D::SetKinematic(bool kinematic) {
  if (kinematic == def_.isKinematic) return;
  def_.isKinematic = kinematic;
  velocity_ = {0, 0, 0};
  force_ = {0, 0, 0};
  if (!body_) return;
  body_->setLinearVelocity({0, 0, 0});
  body_->setAngularVelocity({0, 0, 0});
  body_->clearForces();
  // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
  // poses, so a leftover gap would count as motion.
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  body_->setInterpolationLinearVelocity({0, 0, 0});
  body_->setInterpolationAngularVelocity({0, 0, 0});
  system_->ApplyMotionSettings(*this);
}

Vec3 Body3D::velocity() const {
  if (def_.isKinematic) return {0, 0, 0};
  return body_ ? detail::FromBullet(body_->getLinearVelocity()) : velocity_;
}

void Body3D::SetVelocity(Vec3 velocity) {
  if (def_.isKinematic) return;
  velocity_ = velocity;
  if (body_) body_->setLinearVelocity(ToBullet(velocity));
}

void Body3D::SetUseGravity(bool use) {
  if (use == def_.useGravity) return;
  def_.useGravity = use;
  if (body_) system_->ApplyMotionSettings(*this);
}

void Body3D::SetMass(float kg) {
  // Zero, negative or NaN becomes 1e-3, because Bullet reads mass 0 as static.
  def_.mass = kg > 0 ? kg : 1e-3f;
  if (body_) system_->ApplyMotionSettings(*this);
}

void Body3D::AddForce(Vec3 force) {
  if (def_.isKinematic) return;
  if (body_)
    body_->applyCentralForce(ToBullet(force));
  else
    force_ += force;
}

}  // namespace engine
