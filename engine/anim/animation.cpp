#include "engine/anim/animation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/tintable.h"

namespace engine {

namespace {

constexpr float kNoWeight = 1e-6f;

// Time carried past the end of the pass in progress when playback went from prev to now, or -1
// when the pass has not ended this frame.
float PassOverflow(float prev, float now, float length, WrapMode mode) {
  if (length <= 0) return now - prev;
  switch (mode) {
    case WrapMode::Once:
    case WrapMode::ClampForever:
      if (prev >= length) return now - prev;
      return now >= length ? now - length : -1.f;
    case WrapMode::Loop:
    case WrapMode::PingPong: {
      const float end = (std::floor(prev / length) + 1.f) * length;
      return now >= end ? now - end : -1.f;
    }
  }
  return -1.f;
}

}  // namespace

void Animation::OnAttach() {
  EnsureRegistered();
}

void Animation::EnsureRegistered() {
  if (registered_) return;
  if (auto* system = engine().GetSystem<AnimationSystem>()) {
    system_ = system;
    registered_ = true;
    system->Register(*this);
  }
}

void Animation::Wake() {
  if (system_) system_->Wake(*this);
}

void Animation::OnLiveChanged(bool live) {
  if (!live) {
    Stop();
    return;
  }
  if (playAutomatically && default_ >= 0) Play(states_[default_].name);
}

void Animation::AddClip(ClipPtr clip, std::string name) {
  assert(clip && "Animation::AddClip: null clip");
  if (name.empty()) name = clip->name();
  int index = Find(name);
  if (index < 0) {
    index = static_cast<int>(states_.size());
    states_.push_back({});
  }
  State& s = states_[index];
  s.name = name;
  s.clip = std::move(clip);
  s.wrapMode = s.clip->wrapMode();
  s.channelOfCurve.clear();
  for (const AnimCurve& c : s.clip->curves()) s.channelOfCurve.push_back(ChannelFor(c.path, c.property));
  s.memo.assign(s.clip->curves().size(), CurveMemo{});
  if (default_ < 0) default_ = index;
}

const AnimationClip* Animation::clip() const {
  return default_ >= 0 ? states_[default_].clip.get() : nullptr;
}

const std::string& Animation::clipName() const {
  static const std::string kNone;
  return default_ >= 0 ? states_[default_].name : kNone;
}

void Animation::SetClip(const std::string& name) {
  const int i = Require(name, "SetClip");
  if (i >= 0) default_ = i;
}

int Animation::Find(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animation::Require(const std::string& name, const char* operation) const {
  const int i = Find(name);
  if (i < 0) {
    engine().log.Error(std::string("Animation::") + operation + ": no clip named \"" + name + "\" on " +
                       gameObject().name());
    assert(false && "Animation: unknown clip name");
  }
  return i;
}

int Animation::ChannelFor(const std::string& path, AnimProperty property) {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].property == property && channels_[i].path == path) return static_cast<int>(i);
  channels_.push_back({path, property, {}, {}, nullptr, Vec4(0), 0});
  return static_cast<int>(channels_.size()) - 1;
}

void Animation::StartState(State& s) {
  if (s.enabled) return;
  s.enabled = true;
  ++playing_;
  Wake();
  s.time = 0;
  s.weight = 0;
  s.fading = false;
  s.stopWhenFaded = false;
}

void Animation::StopState(int index) {
  State& s = states_[index];
  if (s.enabled) --playing_;
  s.enabled = false;
  s.time = 0;
  s.weight = 0;
  s.fading = false;
  s.stopWhenFaded = false;
  if (lead_ == index) lead_ = -1;
}

void Animation::FadeTo(State& s, float target, float seconds, bool stopWhenFaded) {
  s.fadeTarget = target;
  s.stopWhenFaded = stopWhenFaded;
  // Every fade of one call arrives at the same moment, so weights that summed to 1 keep doing so.
  s.fadeRate = std::fabs(target - s.weight) / seconds;
  s.fading = s.fadeRate > 0;
}

void Animation::Play() {
  if (default_ >= 0) Play(states_[default_].name);
}

void Animation::Play(const std::string& name) {
  EnsureRegistered();
  // Asked every tick by some callers for the clip already playing alone at full weight: that
  // changes nothing.
  if (lead_ >= 0 && playing_ == 1 && queue_.empty()) {
    const State& lead = states_[lead_];
    if (lead.enabled && lead.weight == 1 && !lead.fading && !lead.stopWhenFaded && lead.name == name) return;
  }
  const int index = Require(name, "Play");
  if (index < 0) return;
  for (size_t i = 0; i < states_.size(); ++i)
    if (static_cast<int>(i) != index && states_[i].enabled) StopState(static_cast<int>(i));
  State& s = states_[index];
  StartState(s);
  s.weight = 1;
  s.fading = false;
  s.stopWhenFaded = false;
  lead_ = index;
  queue_.clear();
}

void Animation::PlayQueued(const std::string& name) {
  const int index = Require(name, "PlayQueued");
  if (index < 0) return;
  const bool heldAtEnd = lead_ >= 0 && states_[lead_].wrapMode == WrapMode::ClampForever &&
                         states_[lead_].time >= states_[lead_].clip->length();
  if (!IsPlaying() || heldAtEnd) {
    Play(name);
    return;
  }
  queue_.push_back(index);
  Wake();
}

void Animation::CrossFade(const std::string& name, float seconds) {
  EnsureRegistered();
  if (seconds <= 0) {
    Play(name);
    return;
  }
  const int index = Require(name, "CrossFade");
  if (index < 0) return;
  for (size_t i = 0; i < states_.size(); ++i)
    if (static_cast<int>(i) != index && states_[i].enabled) FadeTo(states_[i], 0, seconds, true);
  State& s = states_[index];
  StartState(s);
  FadeTo(s, 1, seconds, false);
  lead_ = index;
  queue_.clear();
}

void Animation::Blend(const std::string& name, float targetWeight, float seconds) {
  EnsureRegistered();
  assert(targetWeight >= 0 && "Animation::Blend: negative weight");
  const int index = Require(name, "Blend");
  if (index < 0) return;
  State& s = states_[index];
  StartState(s);
  if (lead_ < 0) lead_ = index;
  if (seconds <= 0) {
    s.weight = targetWeight;
    s.fading = false;
    return;
  }
  FadeTo(s, targetWeight, seconds, false);
}

void Animation::Stop(const std::string& name) {
  const int index = Require(name, "Stop");
  if (index >= 0) StopState(index);
}

void Animation::Stop() {
  for (size_t i = 0; i < states_.size(); ++i) StopState(static_cast<int>(i));
  queue_.clear();
}

bool Animation::IsPlaying(const std::string& name) const {
  const int i = Find(name);
  return i >= 0 && states_[i].enabled;
}

float Animation::GetClipLength(const std::string& name) const {
  const int i = Find(name);
  return i >= 0 ? states_[i].clip->length() : 0.f;
}

void Animation::SetWrapMode(const std::string& name, WrapMode mode) {
  const int i = Require(name, "SetWrapMode");
  if (i >= 0) states_[i].wrapMode = mode;
}

WrapMode Animation::GetWrapMode(const std::string& name) const {
  const int i = Find(name);
  return i >= 0 ? states_[i].wrapMode : WrapMode::Once;
}

void Animation::SetSpeed(const std::string& name, float speed) {
  assert(speed >= 0 && "Animation::SetSpeed: negative speed");
  const int i = Require(name, "SetSpeed");
  if (i >= 0) states_[i].speed = speed;
}

float Animation::GetSpeed(const std::string& name) const {
  const int i = Find(name);
  return i >= 0 ? states_[i].speed : 0.f;
}

float Animation::GetTime(const std::string& name) const {
  const int i = Find(name);
  return i >= 0 ? states_[i].time : 0.f;
}

void Animation::SetTime(const std::string& name, float seconds) {
  const int i = Require(name, "SetTime");
  if (i >= 0) states_[i].time = seconds < 0 ? 0 : seconds;
}

float Animation::GetWeight(const std::string& name) const {
  const int i = Find(name);
  return i >= 0 ? states_[i].weight : 0.f;
}

float Animation::ClipTime(State& s) {
  return AnimationClip::WrapTime(s.time, s.clip->length(), s.wrapMode, s.passes);
}

void Animation::Sample() {
  ResetChannels();
  for (State& s : states_)
    if (s.enabled && s.weight > kNoWeight) Accumulate(s, ClipTime(s));
  ApplyChannels();
}

void Animation::AdvancePlaying(float delta, float realDelta) {
  const float dt = useRealTime ? realDelta : delta;
  // One pass: a state's fade, time and pose touch only that state, the channels it drives (in
  // state order) and lead_, which only its own stop clears. Note where the clip in front ends
  // its pass when something waits for it; a clip past its end poses at its last frame.
  float overflow = -1.f;
  bool anyEnabled = false;
  bool onceEnded = false;
  for (size_t i = 0; i < states_.size(); ++i) {
    State& s = states_[i];
    if (!s.enabled) continue;
    if (s.fading) {
      s.weight = MoveTowards(s.weight, s.fadeTarget, s.fadeRate * dt);
      if (s.weight == s.fadeTarget) {
        s.fading = false;
        if (s.stopWhenFaded && s.weight <= 0) {
          StopState(static_cast<int>(i));
          continue;
        }
      }
    }
    const float prev = s.time;
    s.time += dt * s.speed;
    const float length = s.clip->length();
    if (static_cast<int>(i) == lead_ && !queue_.empty())
      overflow = PassOverflow(prev, s.time, length, s.wrapMode);
    anyEnabled = true;
    if (s.weight > kNoWeight) Accumulate(s, ClipTime(s));
    onceEnded = onceEnded || (s.wrapMode == WrapMode::Once && s.time >= length);
  }
  // The queued clip takes over where the one in front ended, with the rest of this frame.
  if (!queue_.empty() && (overflow >= 0 || !anyEnabled)) {
    const int next = queue_.front();
    queue_.erase(queue_.begin());
    for (size_t i = 0; i < states_.size(); ++i)
      if (states_[i].enabled) StopState(static_cast<int>(i));
    State& q = states_[next];
    StartState(q);
    q.weight = 1;
    q.time = overflow > 0 ? overflow : 0;
    lead_ = next;
    ResetChannelsOf(q);
    Accumulate(q, ClipTime(q));
    onceEnded = q.wrapMode == WrapMode::Once && q.time >= q.clip->length();
  }
  // Clips played once stop after their last frame was posed.
  if (onceEnded) {
    for (size_t i = 0; i < states_.size(); ++i) {
      const State& s = states_[i];
      if (s.enabled && s.wrapMode == WrapMode::Once && s.time >= s.clip->length())
        StopState(static_cast<int>(i));
    }
  }
  ApplyChannels();
}

void Animation::ResetChannels() {
  for (Channel& c : channels_) {
    c.sum = Vec4(0);
    c.weight = 0;
  }
}

void Animation::ResetChannelsOf(const State& s) {
  for (int ci : s.channelOfCurve) {
    channels_[ci].sum = Vec4(0);
    channels_[ci].weight = 0;
  }
}

void Animation::Accumulate(State& s, float clipTime) {
  const auto& curves = s.clip->curves();
  const float w = s.weight;
  for (size_t i = 0; i < curves.size(); ++i) {
    const AnimCurve& curve = curves[i];
    CurveMemo& memo = s.memo[i];
    Channel& ch = channels_[s.channelOfCurve[i]];
    Vec4 v = curve.Sample(clipTime, memo.key);
    if (curve.property == AnimProperty::LocalRotation) {
      if (!curve.quaternionKeys) {
        // Compared by bits: the same angles give the same quaternion, and -0 is not 0 here.
        const Vec3 euler(v);
        if (!memo.haveRotation || !SameBits(euler, memo.euler)) {
          const Quat q = FromEuler(euler);
          memo.euler = euler;
          memo.rotation = {q.x, q.y, q.z, q.w};
          memo.haveRotation = true;
        }
        v = memo.rotation;
      }
      // q and -q are the same rotation; average them on one side. A channel without weight yet
      // holds +0, whose dot with anything is not below 0.
      if (ch.weight != 0 && glm::dot(ch.sum, v) < 0) v = -v;
    }
    // Times 1 gives the same bits.
    ch.sum += w == 1 ? v : v * w;
    ch.weight += w;
  }
}

GameObject* Animation::Resolve(Channel& c) {
  GameObject* o = &gameObject();
  size_t start = 0;
  while (o && start < c.path.size()) {
    size_t end = c.path.find('/', start);
    if (end == std::string::npos) end = c.path.size();
    o = o->FindChild(c.path.substr(start, end - start));
    start = end + 1;
  }
  c.target = o;
  return o;
}

void Animation::ApplyChannels() {
  // By index: activation changes run behaviour hooks, which may add clips (and channels).
  // Each channel is left cleared for the next pose, so a frame need not clear them first.
  for (size_t i = 0; i < channels_.size(); ++i) {
    Channel& ch = channels_[i];
    const float weight = ch.weight;
    if (weight == 0) continue;
    const Vec4 sum = ch.sum;
    ch.sum = Vec4(0);
    ch.weight = 0;
    if (weight <= kNoWeight) continue;
    GameObject* target = Target(ch);
    if (!target) continue;
    // Dividing by 1 gives the same bits.
    const Vec4 v = weight == 1 ? sum : sum / weight;
    Transform& t = target->transform();
    // A value the transform already holds, bit for bit, is not set again: setting it would
    // change nothing but the versions that make others look again.
    switch (ch.property) {
      case AnimProperty::LocalPosition: {
        const Vec3 p(v);
        if (!SameBits(t.localPosition(), p)) t.SetLocalPosition(p);
        break;
      }
      case AnimProperty::LocalRotation:
        if (glm::dot(v, v) > 0) {
          const Quat now = t.localRotation();
          if (ch.haveSet && SameBits(v, ch.setRotation) && SameBits(now, ch.storedRotation)) break;
          t.SetLocalRotation(Quat(v.w, v.x, v.y, v.z));
          ch.haveSet = true;
          ch.setRotation = v;
          ch.storedRotation = t.localRotation();
        }
        break;
      case AnimProperty::LocalScale: {
        const Vec3 s(v);
        if (!SameBits(t.localScale(), s)) t.SetLocalScale(s);
        break;
      }
      case AnimProperty::Active:
        target->SetActive(v.x >= 0.5f);
        break;
      case AnimProperty::Tint:
        if (!ch.tintOwner) {
          ch.tint = nullptr;
          for (const auto& comp : target->components())
            if (auto* tint = dynamic_cast<Tintable*>(comp.get())) {
              ch.tintOwner = comp.get();
              ch.tint = tint;
              break;
            }
        }
        if (ch.tintOwner && ch.tint) ch.tint->SetTint({v.x, v.y, v.z, v.w});
        break;
    }
  }
}

}  // namespace engine
