// Component: a part attached to a scene object. Behaviour: a component with game logic hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class StateDriverBase;
class Sequence;
struct Collision2D;
class Collider2D;
struct Collision;
class Collider;

class Component : public Object {
 public:
  ~Component() override = default;

  // The engine's own component families, as bits: the walks over every component of a scene test
  // a bit instead of casting (see As<T>).
  enum Kind : uint16_t {
    kBehaviourKind = 1,
    kDrawableKind = 2,
    kCameraKind = 4,
    kGraphicKind = 8,
    kUiEffectKind = 16,
    kRectTransformKind = 32,
    kBody2DKind = 64,
    kMeshRendererKind = 128,
    kButtonKind = 256,
    kTouchAreaKind = 512,
    kScrollPagesKind = 1024,
    kCanvasKind = 2048,
  };
  uint16_t kinds() const { return kinds_; }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  // Disabled components keep existing but do nothing (renderers draw nothing, behaviours skip ticks).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the scene (defined in game_object.h).
  inline bool ActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

 protected:
  // Set by each family's constructor.
  void AddKind(Kind k) { kinds_ |= k; }
  bool attached() const { return owner_ != nullptr; }
  // Engine-side hooks for subsystem components: called once the component is attached to its
  // object (so engine() works) and just before it is removed.
  virtual void OnAttach() {}
  virtual void OnDetach() {}
  // Called when ActiveAndEnabled() changes.
  virtual void OnLiveChanged(bool live) {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;  // last ActiveAndEnabled() reported through OnLiveChanged
  bool destroyRequested_ = false;
  uint16_t kinds_ = 0;
};

// The component as T when it belongs to T's family, else null. T is a family's own class (it
// names itself as KindOf), never a class derived from one: those still need a cast.
template <class T, class C>
auto* As(C* c) {
  static_assert(std::is_same_v<typename T::KindOf, T>, "As<T> takes a component family's own class");
  using Out = std::conditional_t<std::is_const_v<C>, const T, T>;
  return c && (c->kinds() & T::kKind) ? static_cast<Out*>(c) : static_cast<Out*>(nullptr);
}

// Scripted logic. Every hook is optional; the engine calls them in the frame order of the engine.
class Behaviour : public Component {
 public:
  using KindOf = Behaviour;
  static constexpr Kind kKind = kBehaviourKind;
  Behaviour() { AddKind(kKind); }
  ~Behaviour() override;

  // After the whole scene (or cloned prefab) exists; for inactive objects, when first activated.
  virtual void OnCreate() {}
  // Before the first frame tick.
  virtual void OnStart() {}
  virtual void OnTick() {}
  virtual void OnPhysicsTick() {}
  virtual void OnLateTick() {}
  virtual void OnActivate() {}
  // Also on the way out of a scene load and of the engine's destruction (then OnDestroy follows).
  virtual void OnDeactivate() {}
  // Once, for a created behaviour: when it or its object is destroyed, its scene unloads or the
  // engine is destroyed (subsystems still exist then).
  virtual void OnDestroy() {}
  virtual void OnCollisionBegin2D(const Collision2D&) {}
  virtual void OnTriggerBegin2D(Collider2D&) {}
  virtual void OnTriggerEnd2D(Collider2D&) {}
  virtual void OnCollisionBegin(const Collision&) {}
  virtual void OnTriggerBegin(Collider&) {}
  virtual void OnEnterView() {}
  virtual void OnLeaveView() {}
  virtual void OnAppPause(bool paused) {}

  // Timed sequences owned by this behaviour; they end with its object, on deactivation and on
  // StopAllSequences. Start runs the sequence at once up to its first wait.
  int StartSequence(Sequence sequence);
  void StopSequence(int id);
  void StopAllSequences();

  // Scheduled calls in scaled seconds.
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    ScheduleCall([this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1.f);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float firstDelay, float period) {
    ScheduleCall([this, method] { (static_cast<T*>(this)->*method)(); }, firstDelay, period);
  }
  void CancelInvokes();
  bool IsInvoking() const;

  bool created() const { return created_; }
  bool started() const { return started_; }
  // Whether the behaviour's type overrides OnEnterView or OnLeaveView: only the drawables of
  // objects with such a behaviour are tested against the view each frame.
  bool hearsView() const { return hearsView_; }
  template <class T>
  static constexpr bool OverridesViewHooks() {
    return !std::is_same_v<decltype(&T::OnEnterView), void (Behaviour::*)()> ||
           !std::is_same_v<decltype(&T::OnLeaveView), void (Behaviour::*)()>;
  }
  // The frame hooks a behaviour's type overrides: the frame passes skip the others.
  enum Hook : uint8_t { kPhysicsTickHook = 1, kTickHook = 2, kLateTickHook = 4, kAllHooks = 7 };
  template <class T>
  static constexpr uint8_t HooksOf() {
    return (std::is_same_v<decltype(&T::OnPhysicsTick), void (Behaviour::*)()> ? 0 : kPhysicsTickHook) |
           (std::is_same_v<decltype(&T::OnTick), void (Behaviour::*)()> ? 0 : kTickHook) |
           (std::is_same_v<decltype(&T::OnLateTick), void (Behaviour::*)()> ? 0 : kLateTickHook);
  }
  const std::vector<StateDriverBase*>& stateDrivers() const { return drivers_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Component;
  friend class StateDriverBase;
  void ScheduleCall(std::function<void()> fn, float delay, float period);
  void TickDrivers();
  void GainedDriver();
  bool created_ = false;
  bool started_ = false;
  bool hearsView_ = false;
  uint8_t hooks_ = kAllHooks;
  std::vector<StateDriverBase*> drivers_;
};

}  // namespace engine
