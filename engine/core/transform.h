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
    localDirty_ = true;
    Report();
    Touch();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    localDirty_ = true;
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

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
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

  // From now on every change of the local values (or of the world pose set directly) marks slot
  // in marks; null stops it. The marks must outlive the transform or be reset first.
  void ReportChangesTo(ChangeMarks* marks, uint32_t slot) {
    marks_ = marks;
    markSlot_ = slot;
  }

 private:
  GameObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 cachedWorld_{1.f};
  // A parent's move dirties the world matrices below it, not their local ones.
  mutable Mat4 cachedLocal_{1.f};
  mutable bool localDirty_ = true;
  // World rotation and position, read far more often than they change.
  mutable Quat cachedRotation_{1, 0, 0, 0};
  mutable Vec3 cachedPosition_{0, 0, 0};
  // Each flag, when set, is set on every descendant too (a child is only cleaned after its
  // parent).
  mutable bool dirty_ = true;
  mutable bool rotationDirty_ = true;
  mutable bool positionDirty_ = true;
  uint64_t worldVersion_ = 1;
  ChangeMarks* marks_ = nullptr;
  uint32_t markSlot_ = 0;
  void Report() {
    if (marks_) marks_->Mark(markSlot_);
  }
};

}  // namespace engine
