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
// Whether the first three columns of a * b keep their bits when only a's fourth column changed,
// from before to now; product holds them as they were (each may have been scaled since). Column
// j < 3 is S + t, S from a's first three columns and t = a[3] * b[j][3], where b[j][3] is a zero.
// A new a[3] of the same sign gives the same t; of the other sign, a t whose sign is lost in a sum
// S that is not zero. Anything else (a sum that was zero, infinities, NaN) needs the product.
bool KeepsFirstColumns(const Vec4& now, const Vec4& before, const Mat4& b, const Mat4& product) {
  for (int i = 0; i < 4; ++i) {
    const uint32_t n = Bits(now[i]), o = Bits(before[i]);
    if (n == o) continue;
    if (b[0][3] != 0.f || b[1][3] != 0.f || b[2][3] != 0.f || !Finite(n) || !Finite(o)) return false;
    if ((n ^ o) >> 31 == 0) continue;
    for (int j = 0; j < 3; ++j) {
      const uint32_t w = Bits(product[j][i]);
      if ((w & 0x7fffffffu) == 0 || !Finite(w)) return false;
    }
  }
  return true;
}

// A rotation matrix's fourth column and row: what glm::mat4_cast always makes.
const Mat4 kRotationFrame{1.f};
}  // namespace

const Mat4& Transform::Local() const {
  if (!localDirty_) return cachedLocal_;
  Mat4 m = glm::translate(Mat4(1.f), localPosition_);
  const Vec4 translation = m[3];
  if (!localTurned_ && KeepsFirstColumns(translation, usedTranslation_, kRotationFrame, cachedLocal_)) {
    // A move alone: the product with the rotation's fourth column, which the scale leaves alone.
    cachedLocal_[3] = ProductColumn(m, kRotationFrame[3]);
  } else {
    m *= glm::mat4_cast(localRotation_);
    m = glm::scale(m, localScale_);
    if (localTurned_ || !SameLinearBits(m, cachedLocal_)) ++localLinearVersion_;
    cachedLocal_ = m;
  }
  usedTranslation_ = translation;
  localTurned_ = false;
  localDirty_ = false;
  return cachedLocal_;
}

void Transform::Touch(bool turns) {
  ++localVersion_;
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

// Frames read far more world matrices than they change transforms (renderers, view tests).
const Mat4& Transform::RefreshWorld() const {
  const Mat4& local = Local();
  const bool localKept = linearKnown_ && usedLocalLinear_ == localLinearVersion_;
  if (const Transform* p = parent()) {
    const Mat4& pw = p->World();
    if (localKept && usedParentLinear_ == p->linearVersion_ &&
        KeepsFirstColumns(pw[3], usedParentTranslation_, local, cachedWorld_)) {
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
  localDirty_ = localTurned_ = true;
  Report();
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
