// Keyframed clips for the Animation component: curves on the animated object and its children.
//
//   auto press = std::make_shared<AnimationClip>("GUI_ButtonPress");
//   press->Scale("", {{0, {1, 1, 1}}, {0.08f, {1.15f, 0.85f, 1}}, {0.25f, {1, 1, 1}}});
//   press->Euler("Arm_L/Hand", {{0, {0, 0, 0}}, {0.5f, {0, 0, 45}}}, Interpolation::Smooth);
//   press->Active("Badge", {{0, false}, {0.1f, true}});
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// What playback does when it reaches the end of a clip.
enum class WrapMode {
  Once,          // stops at the end; the objects keep the last key's values
  Loop,          // starts over
  PingPong,      // runs back and forth
  ClampForever,  // holds the last frame and keeps playing (IsPlaying stays true)
};

// How a curve moves between two keys.
enum class Interpolation {
  Linear,  // straight from one key to the next
  Smooth,  // eases out of and into each key (zero slope at the keys)
  Step,    // keeps a key's value until the next key
};

// The property a curve drives on its target object.
enum class AnimProperty {
  LocalPosition,  // Vec3 in the parent's units
  LocalRotation,  // Euler degrees (x, y, z) or a quaternion
  LocalScale,     // Vec3
  Active,         // the object's own active flag (always stepped)
  Tint,           // colour of the first Tintable component on the target (a material's "_Color")
};

template <class T>
struct Key {
  float time;  // seconds from the clip's start
  T value;
};

// One property of one object, keyed over time. Values are stored as Vec4: xyz for vectors and
// Euler angles, (x, y, z, w) for quaternions, rgba for colours, x (0 or 1) for the active flag.
struct AnimCurve {
  std::string path;  // from the animated object: "" itself, "Arm_L/Hand" a descendant by names
  AnimProperty property = AnimProperty::LocalPosition;
  Interpolation interpolation = Interpolation::Linear;
  bool quaternionKeys = false;  // LocalRotation keyed as quaternions (slerped), else Euler degrees
  std::vector<Key<Vec4>> keys;  // ascending times, at least one

  // The value at t seconds; the first key's value before it, the last key's after it.
  Vec4 Sample(float t) const;
  // The same value, searching first from the key interval found last time (kept in hint, any
  // start value works): playback mostly stays in one interval or moves to the next.
  Vec4 Sample(float t, int& hint) const;

 private:
  Vec4 Between(const Key<Vec4>& a, const Key<Vec4>& b, float t) const;
};

class AnimationClip {
 public:
  // length 0: the clip ends at its last key.
  explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once, float length = 0);

  const std::string& name() const { return name_; }
  // Seconds of one pass: the length given, or the last key's time when none was given.
  float length() const { return length_ > 0 ? length_ : lastKey_; }
  // The wrap mode an Animation starts this clip with (it can change it per object at run time).
  WrapMode wrapMode() const { return wrapMode_; }
  void SetLength(float seconds);
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Curves; each returns the clip for chaining. Keys must be in ascending time.
  AnimationClip& Position(const std::string& path, const std::vector<Key<Vec3>>& keys,
                          Interpolation interpolation = Interpolation::Linear);
  AnimationClip& Euler(const std::string& path, const std::vector<Key<Vec3>>& degrees,
                       Interpolation interpolation = Interpolation::Linear);
  AnimationClip& Rotation(const std::string& path, const std::vector<Key<Quat>>& keys,
                          Interpolation interpolation = Interpolation::Linear);
  AnimationClip& Scale(const std::string& path, const std::vector<Key<Vec3>>& keys,
                       Interpolation interpolation = Interpolation::Linear);
  AnimationClip& Active(const std::string& path, const std::vector<Key<bool>>& keys);
  AnimationClip& Tint(const std::string& path, const std::vector<Key<Color>>& keys,
                      Interpolation interpolation = Interpolation::Linear);
  // Any curve built by hand.
  AnimationClip& AddCurve(AnimCurve curve);

  const std::vector<AnimCurve>& curves() const { return curves_; }

  // Where in a clip of the given length a playing time t (seconds, 0 and up) falls.
  static float WrapTime(float t, float length, WrapMode mode);
  // The same value without fmod in most frames: passes keeps the whole periods taken off t last
  // time (any start value works).
  static float WrapTime(float t, float length, WrapMode mode, double& passes);

 private:
  std::string name_;
  WrapMode wrapMode_;
  float length_;
  float lastKey_ = 0;
  std::vector<AnimCurve> curves_;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
