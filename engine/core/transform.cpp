#include "engine/core/transform.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

namespace {
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
bool Finite(uint32_t bits) {
  return (bits & 0x7f800000u) != 0x7f800000u;
}
// Bit for bit, -0 and +0 apart.
bool SameLinear(const Mat4& a, const Mat4& b) {
  return std::memcmp(&a[0], &b[0], 3 * sizeof(Vec4)) == 0;
}
}  // namespace

const Mat4& Transform::Local() const {
  if (!localDirty_) return cachedLocal_;
  Mat4 m = glm::translate(Mat4(1.f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  m = glm::scale(m, localScale_);
  // A move alone can still change a zero's sign there.
  if (localTurned_ || !SameLinear(m, cachedLocal_)) ++localLinearVersion_;
  localTurned_ = false;
  cachedLocal_ = m;
  localDirty_ = false;
  return cachedLocal_;
}

void Transform::Touch(bool turns) {
  if (turns) linearKnown_ = false;
  Invalidate(turns);
}

void Transform::Invalidate(bool turns) {
  if (dirty_ && positionDirty_ && (rotationDirty_ || !turns)) return;
  if (!dirty_) ++worldVersion_;
  dirty_ = positionDirty_ = true;
  if (turns) rotationDirty_ = true;
  for (size_t i = 0; i < owner_.ChildCount(); ++i) owner_.Child(i).transform().Invalidate(turns);
}

// Column j < 3 of parent * local is S + t with S from the parent's first three columns and t =
// the parent's translation times local[j][3], a zero in a local matrix. A new translation of the
// same sign gives the same t; of the other sign, a t whose sign is lost in a sum S that is not
// zero. Anything else (a sum that was zero, infinities, NaN) takes the full product.
bool Transform::KeepsLinear(const Vec4& parentTranslation) const {
  for (int i = 0; i < 4; ++i) {
    const uint32_t now = Bits(parentTranslation[i]), before = Bits(usedParentTranslation_[i]);
    if (now == before) continue;
    const Mat4& l = cachedLocal_;
    if (l[0][3] != 0.f || l[1][3] != 0.f || l[2][3] != 0.f || !Finite(now) || !Finite(before)) return false;
    if ((now ^ before) >> 31 == 0) continue;
    for (int j = 0; j < 3; ++j) {
      const uint32_t w = Bits(cachedWorld_[j][i]);
      if ((w & 0x7fffffffu) == 0 || !Finite(w)) return false;
    }
  }
  return true;
}

// Frames read far more world matrices than they change transforms (renderers, view tests).
const Mat4& Transform::RefreshWorld() const {
  const Mat4& local = Local();
  const bool localKept = linearKnown_ && usedLocalLinear_ == localLinearVersion_;
  if (const Transform* p = parent()) {
    const Mat4& pw = p->World();
    if (localKept && usedParentLinear_ == p->linearVersion_ && KeepsLinear(pw[3])) {
      // The fourth column as the full product makes it.
      cachedWorld_[3] = ProductColumn(pw, local[3]);
    } else {
      cachedWorld_ = pw * local;
      ++linearVersion_;
    }
    usedParentLinear_ = p->linearVersion_;
    usedParentTranslation_ = pw[3];
  } else if (localKept) {
    cachedWorld_[3] = local[3];
  } else {
    cachedWorld_ = local;
    ++linearVersion_;
  }
  usedLocalLinear_ = localLinearVersion_;
  linearKnown_ = true;
  dirty_ = false;
  return cachedWorld_;
}

const Mat4& Transform::WorldInverse() const {
  const Mat4& world = World();
  if (inverseVersion_ != worldVersion_) {
    cachedInverse_ = glm::inverse(world);
    inverseVersion_ = worldVersion_;
  }
  return cachedInverse_;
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
  localDirty_ = localTurned_ = true;
  Touch();
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(World() * Vec4(local, 1.f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(WorldInverse() * Vec4(world, 1.f));
}

}  // namespace engine
