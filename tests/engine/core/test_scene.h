// Small helpers for engine tests: an engine with one scene built by a lambda.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::testing {

constexpr float kFrame = 1.f / 60.f;

inline void BootWith(Engine& e, std::function<void(Engine&)> build, int index = 0, std::string name = "Test") {
  e.scenes.Register(index, name, std::move(build));
  e.Boot(index);
}

inline void RunFrames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(kFrame);
}

// Records the hooks it receives into a shared log, tagged with its own label.
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}
  void OnCreate() override { Add("create"); }
  void OnStart() override { Add("start"); }
  void OnTick() override { Add("tick"); }
  void OnPhysicsTick() override { Add("physics"); }
  void OnLateTick() override { Add("late"); }
  void OnActivate() override { Add("activate"); }
  void OnDeactivate() override { Add("deactivate"); }
  void OnDestroy() override { Add("destroy"); }
  void OnAppPause(bool p) override { Add(p ? "pause" : "resume"); }
  void Add(const std::string& what) { log_.push_back(label_ + ":" + what); }

 private:
  std::vector<std::string>& log_;
  std::string label_;
};

}  // namespace engine::testing
