#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

void Transform::Touch() {
  if (dirty_) return;
  dirty_ = true;
  ++worldVersion_;
  for (size_t i = 0; i < owner_.ChildCount(); ++i) owner_.Child(i).transform().Touch();
}

Mat4 Transform::LocalToWorld() const {
  // Frames read far more world matrices than they change transforms (renderers, view tests).
  if (!dirty_) return cachedWorld_;
  const Transform* p = parent();
  cachedWorld_ = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
  dirty_ = false;
  return cachedWorld_;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  Touch();
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(Quat world) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  Touch();
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1.f)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1.f));
}

}  // namespace engine
