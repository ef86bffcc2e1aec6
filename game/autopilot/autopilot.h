// The built-in player: one small pilot per mini-game, chosen by scene name. A pilot looks at the
// scene and acts only through the inputs a person has (presses and releases at screen points).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace engine {
class Engine;
}

namespace moxel {

// A pilot's finger: pressed at a point, lifted on a later turn.
class PilotFinger {
 public:
  void Press(engine::Engine& engine, engine::Vec2 at);
  // Queues the release of a finger that is down; true when it was.
  bool Lift(engine::Engine& engine);
  bool down() const { return down_; }

 private:
  bool down_ = false;
};

class Pilot {
 public:
  virtual ~Pilot() = default;
  // Called before every frame's input is read; queue presses on engine.input.
  virtual void Act(engine::Engine& engine) = 0;
  // The pilot is switched off or replaced: lift a finger it still holds down.
  virtual void Lift(engine::Engine& engine) { finger.Lift(engine); }

 protected:
  PilotFinger finger;
};

// Attract mode plays on: where to press the results' restart button once the score has been
// counted (`counted`), at most once every three real seconds. `nextAllowed` (real seconds) moves
// on when a press is due; none while the button is not on screen.
std::optional<engine::Vec2> AgainPress(engine::Engine& engine, bool counted, double now, double& nextAllowed);

class Autopilot : public engine::System {
 public:
  using Factory = std::function<std::unique_ptr<Pilot>()>;
  explicit Autopilot(engine::Engine& engine) : engine_(engine) {}

  void Register(const std::string& sceneName, Factory factory) { factories_[sceneName] = std::move(factory); }
  void SetEnabled(bool on);
  bool enabled() const { return enabled_; }

  void PollEvents() override;
  void SceneLoaded() override;

 private:
  void PickPilot();
  engine::Engine& engine_;
  std::map<std::string, Factory> factories_;
  std::unique_ptr<Pilot> pilot_;
  bool enabled_ = false;
};

}  // namespace moxel
