// The engine: owns the scene, the clocks and the subsystems, and runs one frame at a time in a
// fixed order (events, clocks, starts, physics ticks, frame ticks, scheduled calls and sequences,
// animation, late ticks, view tests, render, end-of-frame sequences, destroys and scene loads).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/store/store.h"

namespace engine {

namespace detail {
class SequenceRunner;
class InvokeRunner;
}  // namespace detail

struct EngineConfig {
  uint64_t seed = 1;                              // random source seed
  int displayWidth = 1080, displayHeight = 1920;  // the phone display the game sees
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  // Detaches the trace, deactivates and destroys every object with its hooks (OnDeactivate of
  // every tree, then OnDestroy; the scene's objects, then the persistent ones), then the
  // subsystems. Whatever the hooks write to must outlive the engine.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time time;
  Random random;
  Trace trace{time};
  Log log{trace};
  Input input;
  Store store;
  Screen screen;
  SceneManager scenes{*this};

  // Subsystems, in frame-hook order of addition.
  template <class S>
  S& AddSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systemIndex_[typeid(S)] = system.get();
    // Only a system known by its own type can be taken at its word about the hooks it skips.
    const uint8_t hooks = typeid(ref) == typeid(S) ? SystemHooksOf<S>() : kAllSystemHooks;
    for (int h = 0; h < kSystemHookCount; ++h)
      if (hooks & (1u << h)) systemHooks_[h].push_back(&ref);
    systems_.push_back(std::move(system));
    return ref;
  }
  // Registers an implementation that is also found as the interface it implements.
  template <class Interface, class S>
  S& AddSystemAs(std::unique_ptr<S> system) {
    S& ref = AddSystem(std::move(system));
    systemIndex_[typeid(Interface)] = &ref;
    return ref;
  }
  template <class S>
  S* GetSystem() const {
    auto it = systemIndex_.find(typeid(S));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

  // Builds scene buildIndex as the first scene (frame 0).
  void Boot(int buildIndex);
  // Replaces the scene right away (between frames only; a development aid).
  void LoadSceneNow(int buildIndex);
  // Runs one frame of realDelta real seconds.
  void RunFrame(float realDelta);

  // Objects. New roots go into the active scene.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds the prefab, places it (world pose) and runs OnCreate of its active behaviours at once.
  GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation = Identity(),
                          GameObject* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab);
  // Removed at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Survives scene loads (only roots can be persistent).
  void MarkPersistent(GameObject& root);

  // Search the active scene and the persistent objects. Active objects win over inactive ones.
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  template <class T>
  T* FindComponent() const {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
      if (!found) found = o.GetComponent<T>();
    });
    return found;
  }
  // Visits every object (persistent first, then the scene), depth first.
  template <class F>
  void ForEachObject(F&& f) const {
    ForEachRoot([&f](GameObject& r) { Visit(r, f); });
  }
  // One tree in the order ForEachObject visits it.
  template <class F>
  static void ForEachInTree(GameObject& root, F&& f) {
    Visit(root, f);
  }
  // The roots in the order ForEachObject visits their trees.
  template <class F>
  void ForEachRoot(F&& f) const {
    for (auto& r : persistent_) f(*r);
    if (scenes.active_)
      for (auto& r : scenes.active_->roots_) f(*r);
  }

  // App lifecycle. Pause notices from outside (the platform, scripts) go through
  // input.QueueAppPause so that a recording sees them; this delivers one at once.
  void NotifyAppPause(bool paused);
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Bumped whenever objects or components are created, destroyed, re-parented or re-tagged, so
  // subsystems can keep lists of components between such changes.
  uint64_t structureVersion() const { return structureVersion_; }
  // A change at (or below) at: that object and its parents take the new version as their
  // subtreeVersion. Null stands for a change outside every object.
  void TouchStructure(GameObject* at);

  // Scene building: activation hooks wait until the whole tree exists.
  bool building() const { return building_ > 0; }

  detail::SequenceRunner& sequences() { return *sequences_; }
  detail::InvokeRunner& invokes() { return *invokes_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class SceneManager;
  template <class F>
  static void Visit(GameObject& o, F& f) {
    f(o);
    for (size_t i = 0; i < o.children_.size(); ++i) Visit(*o.children_[i], f);
  }
  void RegisterBehaviour(Behaviour& b) {
    behaviours_.push_back(&b);
    passes_.stale = true;
  }
  // A registered behaviour gained a state driver: the tick pass must visit it from now on.
  void BehaviourGainedDrivers() {
    passes_.stale = true;
    ++passes_.driversAdded;
  }
  void RefreshPasses();
  void PruneStarted();
  void UnregisterBehaviour(Behaviour& b);
  // Sends OnCreate / OnActivate to behaviours of a just-built tree.
  void Awaken(GameObject& root);
  void DestroyNow(GameObject& object);
  // Deactivates and destroys every tree of roots with its hooks.
  void TearDown(std::vector<std::unique_ptr<GameObject>>& roots);
  void DestroyComponentNow(Component& c);
  void FinishDestroys();
  void PerformSceneLoad();
  void CompactBehaviours();
  void BuildScene(int buildIndex);
  std::unique_ptr<GameObject>* OwnerSlot(GameObject& o);

  // The frame hooks of System, each walked over the systems whose type overrides it, in order
  // of addition: most systems use two or three of the seven.
  enum SystemHook {
    kPollEvents,
    kBeginFrame,
    kPhysicsStep,
    kAdvance,
    kViewTests,
    kRender,
    kEndFrame,
    kSystemHookCount
  };
  static constexpr uint8_t kAllSystemHooks = (1u << kSystemHookCount) - 1;
  template <class S>
  static constexpr uint8_t SystemHooksOf() {
    using V = void (System::*)();
    return (std::is_same_v<decltype(&S::PollEvents), V> ? 0 : 1u << kPollEvents) |
           (std::is_same_v<decltype(&S::BeginFrame), V> ? 0 : 1u << kBeginFrame) |
           (std::is_same_v<decltype(&S::PhysicsStep), void (System::*)(float)> ? 0 : 1u << kPhysicsStep) |
           (std::is_same_v<decltype(&S::Advance), void (System::*)(float, float)> ? 0 : 1u << kAdvance) |
           (std::is_same_v<decltype(&S::ViewTests), V> ? 0 : 1u << kViewTests) |
           (std::is_same_v<decltype(&S::Render), V> ? 0 : 1u << kRender) |
           (std::is_same_v<decltype(&S::EndFrame), V> ? 0 : 1u << kEndFrame);
  }
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<System*> systemHooks_[kSystemHookCount];
  std::unordered_map<std::type_index, System*> systemIndex_;
  std::vector<std::unique_ptr<GameObject>> persistent_;
  std::vector<Behaviour*> behaviours_;  // creation order; null slots compacted at frame end
  // What each behaviour pass of a frame visits, as indices into behaviours_ in creation order:
  // most behaviours override one hook or none, and many sit on pooled objects.
  struct Passes {
    std::vector<uint32_t> unstarted, physicsTick, tick, lateTick;
    size_t upTo = 0;  // the behaviours the lists cover
    bool stale = true;
    uint64_t driversAdded = 0;
  };
  Passes passes_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;
  std::unique_ptr<detail::SequenceRunner> sequences_;
  std::unique_ptr<detail::InvokeRunner> invokes_;
  int building_ = 0;
  uint64_t structureVersion_ = 1;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
