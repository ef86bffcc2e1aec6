// Helpers for the animation tests: an engine with the AnimationSystem, and a colour holder.
#pragma once

#include <functional>
#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/tintable.h"

namespace engine::testing {

constexpr float kFrame = 1.f / 60.f;

// Stands in for a renderer or UI graphic: just a colour.
class TestTint : public Component, public Tintable {
 public:
  Color GetTint() const override { return color; }
  void SetTint(const Color& c) override { color = c; }
  Color color = Color::White();
};

// One engine with the animation system and a scene built by the given function.
struct AnimWorld {
  Engine e;
  explicit AnimWorld(std::function<void(Engine&)> build, EngineConfig config = {}) : e(config) {
    e.AddSystem(std::make_unique<AnimationSystem>(e));
    e.scenes.Register(0, "Test", std::move(build));
    e.Boot(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(kFrame);
  }
  GameObject& Get(const std::string& name) { return *e.Find(name); }
};

}  // namespace engine::testing
