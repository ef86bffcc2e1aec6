// Helpers for the 2D physics tests: an engine with the 2D world, a contact recorder, and
// builders for boxes with or without bodies.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"

namespace engine::testing {

constexpr float kFrame = 1.f / 60.f;

inline Physics2DSystem& BootPhysics2D(Engine& e, std::function<void(Engine&)> build) {
  auto& physics = e.AddSystem(std::make_unique<Physics2DSystem>(e));
  e.scenes.Register(0, "Test", std::move(build));
  e.Boot(0);
  return physics;
}

inline void RunFrames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(kFrame);
}

// Writes every contact event as "collision:Other", "enter:Other" or "exit:Other".
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> events;
  std::vector<Collision2D> collisions;
  void OnCollisionBegin2D(const Collision2D& c) override {
    events.push_back("collision:" + c.gameObject->name());
    collisions.push_back(c);
  }
  void OnTriggerBegin2D(Collider2D& other) override {
    events.push_back("enter:" + other.gameObject().name());
  }
  void OnTriggerEnd2D(Collider2D& other) override { events.push_back("exit:" + other.gameObject().name()); }
};

// Moves its object by a fixed velocity on every physics tick, as game code does.
class CodeMover : public Behaviour {
 public:
  explicit CodeMover(Vec3 velocity) : velocity_(velocity) {}
  void OnPhysicsTick() override { transform().Translate(velocity_ * engine().time.Delta()); }

 private:
  Vec3 velocity_;
};

// A box with a contact log, and a body when one is given.
inline GameObject& AddBox(Engine& e, const std::string& name, Vec2 position, Vec2 size = {1, 1},
                          std::optional<Body2DDef> body = std::nullopt, bool trigger = false,
                          GameObject* parent = nullptr) {
  GameObject& go = e.CreateObject(name, parent);
  go.transform().SetLocalPosition({position, 0});
  if (body) go.AddComponent<Body2D>(*body);
  go.AddComponent<BoxCollider2D>(BoxCollider2DDef{.size = size, .isTrigger = trigger});
  go.AddComponent<ContactLog>();
  return go;
}

inline ContactLog& LogOf(Engine& e, const std::string& name) {
  return *e.Find(name)->GetComponent<ContactLog>();
}
inline Body2D& BodyOf(Engine& e, const std::string& name) {
  return *e.Find(name)->GetComponent<Body2D>();
}

inline Body2DDef Floating(BodyType2D type = BodyType2D::Dynamic) {
  return Body2DDef{.type = type, .gravityScale = 0};
}

}  // namespace engine::testing
