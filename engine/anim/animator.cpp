/*
 * Chooses a state by comparing integer parameters with the values the states ask for, and starts
 * that state's clip on the Animation of the same object. Advance acts when the choice differs from
 * current_, so a running clip is not restarted each frame.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animation.h"
#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"

namespace engine {

void Animator::OnAttach() {
  if (auto* system = engine().GetSystem<AnimationSystem>()) {
    system->Register(*this);
    registered_ = true;
  }
}

// Deactivation stops the clips, so the state is entered afresh on the next activation.
void Animator::OnLiveChanged(bool live) {
  if (!live) current_ = -1;
}

void Animator::AddState(AnimatorState state) {
  states_.push_back(std::move(state));
}

void Animator::SetInteger(const std::string& name, int value) {
  for (auto& p : parameters_)
    if (p.first == name) {
      p.second = value;
      return;
    }
  parameters_.emplace_back(name, value);
}

int Animator::GetInteger(const std::string& name) const {
  for (const auto& p : parameters_)
    if (p.first == name) return p.second;
  return 0;
}

const std::string& Animator::currentClip() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  return current_ >= 0 ? states_[current_].clip : kNone;
}

int Animator::Choose() const {
  int fallback = -1;
  for (size_t i = 0; i < states_.size(); ++i) {
    const AnimatorState& s = states_[i];
    if (s.parameter.empty()) {
      // Keeps the first fallback but goes on looking, so a matching state added later still wins.
      if (fallback < 0) fallback = static_cast<int>(i);
    } else if (GetInteger(s.parameter) == s.value) {
      return static_cast<int>(i);
    }
  }
  return fallback;
}

void Animator::Advance() {
  const int chosen = Choose();
  // With neither a match nor a fallback, the state in force stays.
  if (chosen == current_ || chosen < 0) return;
  auto* animation = GetComponent<Animation>();
  // current_ is still unchanged here, so the choice is tried again next frame.
  if (!animation) return;
  current_ = chosen;
  const AnimatorState& s = states_[chosen];
  if (s.fadeSeconds > 0)
    animation->CrossFade(s.clip, s.fadeSeconds);
  else
    animation->Play(s.clip);
}

}  // namespace engine
