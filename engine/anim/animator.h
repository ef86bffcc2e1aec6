// Animator: an animation controller with integer parameters. Its states each name a clip of the
// Animation on the same object and the parameter value that selects them; every frame the
// AnimationSystem picks the first state whose condition holds (or the fallback state, which has
// no parameter) and plays its clip when the choice changes.
//
//   auto& ctl = panel.AddComponent<Animator>();
//   ctl.AddState({.clip = "Tutorial_Game01", .parameter = "SceneBuildIndex", .value = 3});
//   ctl.AddState({.clip = "Tutorial_Game02", .parameter = "SceneBuildIndex", .value = 4});
//   ctl.AddState({.clip = "Tutorial_Idle"});  // fallback
//   ctl.SetInteger("SceneBuildIndex", 3);
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine {

struct AnimatorState {
  std::string clip{};       // clip name on the Animation of the same object
  std::string parameter{};  // integer parameter tested; empty: the fallback state
  int value = 0;            // the state holds while the parameter equals this
  float fadeSeconds = 0;    // cross-fade into the clip; 0 plays it at once
};

class Animator : public Component {
 public:
  void AddState(AnimatorState state);
  // Integer parameters by name; an unknown parameter reads as 0.
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // Index of the state in force (in AddState order), -1 before the first choice.
  int currentState() const { return current_; }
  // Clip of the state in force, empty when none.
  const std::string& currentClip() const;

  // Called by the AnimationSystem each frame, before the clips advance.
  void Advance();

 protected:
  void OnAttach() override;
  void OnLiveChanged(bool live) override;

 private:
  int Choose() const;
  std::vector<AnimatorState> states_;
  std::vector<std::pair<std::string, int>> parameters_;
  int current_ = -1;
  bool registered_ = false;
};

}  // namespace engine
