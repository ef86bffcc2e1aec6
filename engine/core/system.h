// An engine subsystem plugged into the frame loop (physics, animation, rendering, audio, ...).
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class System {
 public:
  virtual ~System() = default;
  // Step 1: platform events (input, app pause); return false to ask the app to quit.
  virtual void PollEvents() {}
  // Step 1, after the input of this frame is known (the user interface resolves presses here).
  virtual void BeginFrame() {}
  // Step 4: after the behaviours' physics ticks, once per physics tick.
  virtual void PhysicsStep(float step) {}
  // Step 7: tweens, animations, particles, audio (scaled and real frame times).
  virtual void Advance(float delta, float realDelta) {}
  // Step 9 and 10.
  virtual void ViewTests() {}
  virtual void Render() {}
  // Frame end, after destroys.
  virtual void EndFrame() {}
  // A scene is about to be torn down / was just built.
  virtual void SceneUnloading() {}
  virtual void SceneLoaded() {}

  // Automation hooks: where an object sits on screen (display pixels, origin top left), its text,
  // and a screenshot of the current frame.
  virtual std::optional<Vec2> ScreenPointOf(const GameObject&) { return std::nullopt; }
  virtual std::optional<std::string> TextOf(const GameObject&) { return std::nullopt; }
  // The name of a full-screen overlay that would take a press at this display point instead of
  // the target object (a finger could not reach the target there), or nothing.
  virtual std::optional<std::string> CoverAt(Vec2 displayPoint, const GameObject& target) {
    return std::nullopt;
  }
  virtual bool Screenshot(const std::string& path, std::string* error) { return false; }
};

}  // namespace engine
