// Runs an automation script against an engine, between frames.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/automation/script.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Engine;
class GameObject;

class ScriptRunner {
 public:
  enum class Status { Running, Finished, Failed, Quit };

  // frameTime: the simulated length of one frame (1 / fps), for converting seconds to frames.
  ScriptRunner(Engine& engine, Script script, float frameTime);

  // Runs the commands before the first time-advancing one (store writes, autopilot); call
  // before the first scene is created.
  Status RunPreamble();
  // Called before every frame: runs commands until one needs frames to pass.
  Status BeforeFrame();
  // The failure, naming the script line.
  const std::string& failure() const { return failure_; }

  // Switches the built-in player; set by the game layer.
  std::function<void(bool)> setAutopilot;

 private:
  Status Step(bool preamble);
  bool Execute(const ScriptCommand& c);  // false on failure (failure_ set)
  bool Fail(const ScriptCommand& c, const std::string& msg);
  std::optional<Vec2> ScreenPointOf(const ScriptCommand& c, const std::string& name);
  bool StateMatches(const std::string& object, const std::string& state, std::string* current) const;
  bool SceneMatches(const std::string& sceneOrIndex) const;
  void AdvanceGesture();

  Engine& engine_;
  Script script_;
  float frameTime_;
  size_t next_ = 0;
  int64_t framesLeft_ = 0;
  const ScriptCommand* until_ = nullptr;
  double untilDeadline_ = 0;
  struct Gesture {
    Vec2 from, to;
    int64_t frames = 0, done = -1;
  };
  std::optional<Gesture> gesture_;
  // A tap on a named object lifts where the object is drawn one frame later, as a finger would
  // stay on a button that slides under it.
  struct TapRelease {
    Ref<GameObject> object;
    Vec2 at;
  };
  std::optional<TapRelease> tapRelease_;
  std::optional<Vec2> CurrentPointOf(const GameObject& object);
  void FinishTap();  // queues the pending tap's release
  std::string failure_;
  bool quit_ = false;
};

}  // namespace engine
