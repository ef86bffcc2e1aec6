// Animation: an object's player of named clips, advanced by the AnimationSystem each frame.
//
//   auto& anim = bear.AddComponent<Animation>();
//   anim.AddClip(library.idle);          // the first clip added is the default clip
//   anim.AddClip(library.fly);
//   anim.Play("Fly");                    // stops the others
//   anim.PlayQueued("Idle");             // starts the moment "Fly" ends
//   anim.CrossFade("SadFace", 0.25f);    // weights move linearly, summing to 1
//
// Several clips may play at once: each property takes the weighted average of the clips that
// drive it (a clip at weight 1 alone sets its values exactly). Play of a clip that is already
// playing keeps its time and only stops the others; Stop it first to restart it.
// Deactivating the object stops every clip; activating it plays the default clip from the start
// when playAutomatically is set.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class AnimationSystem;
class GameObject;
class Tintable;

class Animation : public Component {
 public:
  // Play the default clip whenever the object becomes active.
  bool playAutomatically = true;
  // Advance on real time, so the clips run while the game clock is frozen (UI press feedback).
  bool useRealTime = false;

  // Adds a clip under its own name (or the given one); the first clip added is the default.
  void AddClip(ClipPtr clip, std::string name = {});
  bool HasClip(const std::string& name) const { return Find(name) >= 0; }
  // The default clip (null when there is none) and the name it was added under.
  const AnimationClip* clip() const;
  const std::string& clipName() const;
  void SetClip(const std::string& name);

  // Plays the default clip / the named clip at full weight and stops the others. A clip that is
  // not playing starts from its beginning. Clears the queue.
  void Play();
  void Play(const std::string& name);
  // Starts the named clip when the clip in front (the last one played) ends its pass in
  // progress, with the time left over from that frame; at once when nothing is playing.
  void PlayQueued(const std::string& name);
  // Fades the named clip in to weight 1 and every other playing clip out (stopping them at 0)
  // over seconds (typically 0.1 .. 0.5). Clears the queue.
  void CrossFade(const std::string& name, float seconds = 0.3f);
  // Moves the named clip's weight to targetWeight (0..1) over seconds, starting it at weight 0
  // if it is not playing. Other clips are left alone.
  void Blend(const std::string& name, float targetWeight = 1.f, float seconds = 0.3f);
  // Stops and rewinds one clip / every clip (and clears the queue). Objects keep their pose.
  void Stop(const std::string& name);
  void Stop();

  bool IsPlaying(const std::string& name) const;
  bool IsPlaying() const { return playing_ > 0; }
  // Seconds of one pass of the named clip; 0 for an unknown name.
  float GetClipLength(const std::string& name) const;

  // Per-clip playback settings of this object, kept across plays.
  void SetWrapMode(const std::string& name, WrapMode mode);
  WrapMode GetWrapMode(const std::string& name) const;
  // Playback rate of a clip, 1 normal; 0 and up.
  void SetSpeed(const std::string& name, float speed);
  float GetSpeed(const std::string& name) const;
  // Playing time of a clip in seconds since it started (before wrapping), and its blend weight.
  float GetTime(const std::string& name) const;
  void SetTime(const std::string& name, float seconds);
  float GetWeight(const std::string& name) const;

  // Writes the pose of the playing clips at their current times without advancing.
  void Sample();
  // Called by the AnimationSystem once per frame with the scaled and real frame times. With
  // nothing playing or queued there is nothing to do (the channels are cleared before use).
  void Advance(float delta, float realDelta) {
    if (Busy()) AdvancePlaying(delta, realDelta);
  }

 protected:
  void OnAttach() override;
  void OnLiveChanged(bool live) override;

 private:
  friend class AnimationSystem;
  bool Busy() const { return playing_ > 0 || !queue_.empty(); }
  void Wake();

  // What one curve's last sample leaves for the next: its key interval and, for Euler keys,
  // the angles and quaternion it gave (held poses repeat them every frame).
  struct CurveMemo {
    int key = 0;
    bool haveRotation = false;
    Vec3 euler{0};
    Vec4 rotation{0};
  };
  struct State {
    std::string name;
    ClipPtr clip;
    std::vector<int> channelOfCurve;
    std::vector<CurveMemo> memo;  // per curve
    double passes = 0;            // whole periods taken off time when last wrapped
    WrapMode wrapMode = WrapMode::Once;
    float speed = 1;
    float time = 0;
    float weight = 0;
    bool enabled = false;
    bool fading = false;
    bool stopWhenFaded = false;
    float fadeTarget = 0, fadeRate = 0;  // weight per second
  };
  // One animated property of one object, shared by every clip that drives it.
  struct Channel {
    std::string path;
    AnimProperty property;
    Ref<GameObject> target;
    Ref<Component> tintOwner;
    Tintable* tint = nullptr;
    Vec4 sum{0};
    float weight = 0;
    // The last rotation set and what the transform made of it: a held pose that the target
    // still has is not set again, so nothing below it is invalidated.
    bool haveSet = false;
    Vec4 setRotation{0};
    Quat storedRotation{1, 0, 0, 0};
  };

  void AdvancePlaying(float delta, float realDelta);
  int Find(const std::string& name) const;
  int Require(const std::string& name, const char* operation) const;
  int ChannelFor(const std::string& path, AnimProperty property);
  void StartState(State& s);
  void StopState(int index);
  void FadeTo(State& s, float target, float seconds, bool stopWhenFaded);
  void ResetChannels();
  void ResetChannelsOf(const State& s);
  void Accumulate(State& s, float clipTime);
  static float ClipTime(State& s);
  void ApplyChannels();
  GameObject* Target(Channel& c) {
    GameObject* found = c.target.get();
    return found ? found : Resolve(c);
  }
  GameObject* Resolve(Channel& c);
  void EnsureRegistered();

  std::vector<State> states_;
  std::vector<Channel> channels_;
  std::vector<int> queue_;
  int default_ = -1;
  int lead_ = -1;    // the clip the queue waits for
  int playing_ = 0;  // states enabled
  AnimationSystem* system_ = nullptr;
  uint64_t awakeOrder_ = 0;  // the system's bookkeeping
  bool awake_ = false;
  bool registered_ = false;
};

}  // namespace engine
