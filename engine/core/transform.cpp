#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::LocalMatrix() const {
  if (!localDirty_) return cachedLocal_;
  Mat4 m = glm::translate(Mat4(1.f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  cachedLocal_ = glm::scale(m, localScale_);
  localDirty_ = false;
  return cachedLocal_;
}

void Transform::Touch(bool turns) {
  if (dirty_ && positionDirty_ && (rotationDirty_ || !turns)) return;
  if (!dirty_) ++worldVersion_;
  dirty_ = positionDirty_ = true;
  if (turns) rotationDirty_ = true;
  for (size_t i = 0; i < owner_.ChildCount(); ++i) owner_.Child(i).transform().Touch(turns);
}

Mat4 Transform::LocalToWorld() const {
  // Frames read far more world matrices than they change transforms (renderers, view tests).
  if (!dirty_) return cachedWorld_;
  const Transform* p = parent();
  cachedWorld_ = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
  dirty_ = false;
  return cachedWorld_;
}

Mat4 Transform::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

Vec3 Transform::position() const {
  if (!positionDirty_) return cachedPosition_;
  const Transform* p = parent();
  cachedPosition_ = p ? p->TransformPoint(localPosition_) : localPosition_;
  positionDirty_ = false;
  return cachedPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  localDirty_ = true;
  Report();
  Touch(false);
}

Quat Transform::rotation() const {
  if (!rotationDirty_) return cachedRotation_;
  const Transform* p = parent();
  cachedRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
  rotationDirty_ = false;
  return cachedRotation_;
}

void Transform::SetRotation(Quat world) {
  const Transform* p = parent();
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  localDirty_ = true;
  Report();
  Touch();
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(LocalToWorld() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1.f));
}

}  // namespace engine
