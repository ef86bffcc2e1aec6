// Position, rotation and scale of a scene object relative to its parent.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Slots whose owners changed since their listener last looked, each listed once: a listener that
// keeps values derived from many objects (the interface's layout) hears of changes instead of
// comparing every object each frame. Slots past the end are ignored.
struct ChangeMarks {
  std::vector<uint32_t> changed;
  std::vector<uint8_t> marked;  // by slot
  void Mark(uint32_t slot) {
    if (slot >= marked.size() || marked[slot]) return;
    marked[slot] = 1;
    changed.push_back(slot);
  }
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    localDirty_ = true;
    Report();
    Touch(false);
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    localDirty_ = localTurned_ = true;
    Report();
    Touch();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    localDirty_ = localTurned_ = true;
    Report();
    Touch(false);
  }
  Vec3 localEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

  // World space.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return ToEuler(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
  // Approximate world scale (product of the scales up the chain).
  Vec3 lossyScale() const;

  Mat4 LocalMatrix() const { return Local(); }
  Mat4 LocalToWorld() const { return World(); }
  Mat4 WorldToLocal() const { return WorldInverse(); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  // Local axes in world space.
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

  // Moves by a world-space offset.
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

  // A change of this transform (or of its place in the hierarchy) invalidates the cached world
  // matrices of it and everything below it. A move or a new scale (turns false) leaves the world
  // rotations as they are: they depend on rotations only.
  void Touch(bool turns = true);
  // Grows whenever this transform's world matrix may have changed (own or a parent's change):
  // a cheap key for values derived from it.
  uint64_t worldVersion() const { return worldVersion_; }
  // Grows with every change of this transform's own values or of its parent, not with a change
  // further up: whoever keeps a pose relative to a parent checks this alone.
  uint64_t localVersion() const { return localVersion_; }
  // Grows whenever the bits of the world matrix's first three columns (rotation and scale) may
  // have changed, not with a move: values derived from those alone outlive the move.
  uint64_t linearVersion() const {
    World();
    return linearVersion_;
  }

  // From now on every change of the local values (or of the world pose set directly) marks slot
  // in marks; null stops it. The marks must outlive the transform or be reset first.
  void ReportChangesTo(ChangeMarks* marks, uint32_t slot) {
    marks_ = marks;
    markSlot_ = slot;
  }

 private:
  const Mat4& Local() const;
  const Mat4& World() const { return dirty_ ? RefreshWorld() : cachedWorld_; }
  const Mat4& RefreshWorld() const;
  // Touch below the transform touched: a new parent matters to that one only.
  void Invalidate(bool turns);
  const Mat4& WorldInverse() const;

  GameObject& owner_;
  // First, beside the owner's active flags: the renderers read both for every drawable each frame.
  uint64_t worldVersion_ = 1;
  // Each flag, when set, is set on every descendant too (a child is only cleaned after its
  // parent).
  mutable bool dirty_ = true;
  mutable bool rotationDirty_ = true;
  mutable bool positionDirty_ = true;
  uint64_t localVersion_ = 1;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 cachedWorld_{1.f};
  // A parent's move dirties the world matrices below it, not their local ones.
  mutable Mat4 cachedLocal_{1.f};
  mutable bool localDirty_ = true;
  // A new rotation or scale: the local matrix's first three columns are taken as changed.
  mutable bool localTurned_ = true;
  mutable Vec4 usedTranslation_{0.f};  // the translation matrix's fourth column of cachedLocal_
  // World rotation and position, read far more often than they change.
  mutable Quat cachedRotation_{1, 0, 0, 0};
  mutable Vec3 cachedPosition_{0, 0, 0};
  // What the world matrix was last made from, so that a parent's move redoes its fourth column
  // only. Cleared by a touch with turns: a new parent counts as one.
  mutable bool linearKnown_ = false;
  mutable uint64_t linearVersion_ = 0, localLinearVersion_ = 0;
  mutable uint64_t usedLocalLinear_ = 0, usedParentLinear_ = 0;
  mutable Vec4 usedParentTranslation_{0.f};
  // Read by every SetPosition of a child; valid while inverseVersion_ is worldVersion_.
  mutable Mat4 cachedInverse_{1.f};
  mutable uint64_t inverseVersion_ = 0;
  ChangeMarks* marks_ = nullptr;
  uint32_t markSlot_ = 0;
  void Report() {
    if (marks_) marks_->Mark(markSlot_);
  }
};

// The column a * b gets from b's column c: the same bits as (a * b)[k] for c = b[k], where a
// matrix product that only changes in some columns of b redoes only those.
inline Vec4 ProductColumn(const Mat4& a, const Vec4& c) {
  return a[0] * c[0] + a[1] * c[1] + a[2] * c[2] + a[3] * c[3];
}

}  // namespace engine
