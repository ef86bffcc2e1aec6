// Helpers for the 3D physics tests: an engine with the 3D world, a contact recorder, and
// builders for boxes with or without bodies.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"

namespace engine::testing {

constexpr float kFrame = 1.f / 60.f;

inline Physics3DSystem& BootPhysics3D(Engine& e, std::function<void(Engine&)> build) {
  auto& physics = e.AddSystem(std::make_unique<Physics3DSystem>(e));
  e.scenes.Register(0, "Test", std::move(build));
  e.Boot(0);
  return physics;
}

inline void RunFrames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(kFrame);
}

// Writes every contact event as "collision:Other" or "enter:Other".
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  void OnCollisionBegin(const Collision& c) override {
    events.push_back("collision:" + c.gameObject->name());
    collisions.push_back(c);
  }
  void OnTriggerBegin(Collider& other) override { events.push_back("enter:" + other.gameObject().name()); }
};

// Moves its object by a fixed velocity on every frame tick, as game code does.
class CodeMover : public Behaviour {
 public:
  explicit CodeMover(Vec3 velocity) : velocity_(velocity) {}
  void OnTick() override { transform().Translate(velocity_ * engine().time.Delta()); }

 private:
  Vec3 velocity_;
};

struct BoxSpec {
  Vec3 position{0, 0, 0};
  Vec3 size{1, 1, 1};
  std::optional<Body3DDef> body;
  bool trigger = false;
  bool raiseEvents = true;
  GameObject* parent = nullptr;
};

// A box with a contact log, and a body when one is given.
inline GameObject& AddBox(Engine& e, const std::string& name, const BoxSpec& spec) {
  GameObject& go = e.CreateObject(name, spec.parent);
  go.transform().SetLocalPosition(spec.position);
  if (spec.body) go.AddComponent<Body3D>(*spec.body);
  go.AddComponent<BoxCollider>(
      BoxColliderDef{.size = spec.size, .isTrigger = spec.trigger, .raiseEvents = spec.raiseEvents});
  go.AddComponent<ContactLog>();
  return go;
}

inline ContactLog& LogOf(Engine& e, const std::string& name) {
  return *e.Find(name)->GetComponent<ContactLog>();
}
inline Body3D& BodyOf(Engine& e, const std::string& name) {
  return *e.Find(name)->GetComponent<Body3D>();
}
inline Vec3 PositionOf(Engine& e, const std::string& name) {
  return e.Find(name)->transform().position();
}

inline Body3DDef Kinematic() {
  return Body3DDef{.isKinematic = true};
}

}  // namespace engine::testing
