#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/sequence/runners.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : random(config.seed),
      screen(config.displayWidth, config.displayHeight),
      sequences_(std::make_unique<detail::SequenceRunner>(time)),
      invokes_(std::make_unique<detail::InvokeRunner>(time)) {
  store.onWrite = [this](const std::string& k, int32_t v) {
    trace.Emit("store", {{"key", k}, {"value", v}});
  };
  store.onWarning = [this](const std::string& text) { log.Warn(text); };
}

Engine::~Engine() {
  // Objects leave as on a scene load, while the subsystems they talk to still exist: the scene's,
  // then the persistent ones. Objects that hooks make on the way out get a few more rounds. The
  // trace has ended: its sinks may belong to whoever made the engine and be gone already.
  trace.Detach();
  for (int round = 0; round < 4; ++round) {
    if (scenes.active_) TearDown(scenes.active_->roots_);
    TearDown(persistent_);
    if ((!scenes.active_ || scenes.active_->roots_.empty()) && persistent_.empty()) break;
  }
  ++building_;  // whatever is left goes without hooks
  if (scenes.active_) scenes.active_->roots_.clear();
  persistent_.clear();
  sequences_.reset();
  invokes_.reset();
  for (auto& list : systemHooks_) list.clear();
  systems_.clear();
}

void Engine::TearDown(std::vector<std::unique_ptr<GameObject>>& roots) {
  // Deactivation hooks for every tree first, then the destroy hooks.
  std::vector<Ref<GameObject>> refs;
  for (auto& r : roots) refs.emplace_back(r.get());
  for (auto& r : refs)
    if (r) {
      r->destroyRequested_ = true;
      r->UpdateHierarchyActive(false);
    }
  for (auto& r : refs)
    if (r) DestroyNow(*r);
  FinishDestroys();
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  assert(scenes.active_ && "CreateObject needs a scene (Boot first)");
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *obj;
  if (parent) {
    ref.parent_ = parent;
    ref.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(obj));
  } else {
    scenes.active_->roots_.push_back(std::move(obj));
  }
  TouchStructure(&ref);
  return ref;
}

GameObject& Engine::Instantiate(const Prefab& prefab) {
  assert(prefab && "Instantiate: empty prefab");
  ++building_;
  GameObject& root = prefab.build(*this);
  --building_;
  if (!building()) Awaken(root);
  return root;
}

GameObject& Engine::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, GameObject* parent) {
  assert(prefab && "Instantiate: empty prefab");
  ++building_;
  GameObject& root = prefab.build(*this);
  if (parent) root.SetParent(parent, false);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  --building_;
  if (!building()) Awaken(root);
  return root;
}

void Engine::Awaken(GameObject& root) {
  // Fix the hierarchy flags, then wake every behaviour of the tree in depth-first order.
  root.UpdateHierarchyActive(root.parent_ ? root.parent_->activeInHierarchy_ : true);
  std::vector<Ref<Component>> comps;
  auto collect = [&](GameObject& o) {
    for (auto& c : o.components_) comps.emplace_back(c.get());
  };
  Visit(root, collect);
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c || !c->owner_->activeInHierarchy_) continue;
    auto* b = As<Behaviour>(c);
    if (b && !b->created_) {
      b->created_ = true;
      b->OnCreate();
    }
    if (ref && c->ActiveAndEnabled() && !c->live_) {
      c->live_ = true;
      c->OnLiveChanged(true);
      if (b) b->OnActivate();
    }
  }
}

void Engine::Destroy(GameObject& object) {
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyComponentQueue_.emplace_back(&component);
}

void Engine::MarkPersistent(GameObject& root) {
  assert(!root.parent_ && "only root objects can survive scene loads");
  if (root.persistent_) return;
  auto& roots = scenes.active_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &root; });
  assert(it != roots.end());
  root.persistent_ = true;
  TouchStructure(&root);
  persistent_.push_back(std::move(*it));
  roots.erase(it);
}

void Engine::TouchStructure(GameObject* at) {
  ++structureVersion_;
  for (GameObject* o = at; o; o = o->parent_) o->subtreeVersion_ = structureVersion_;
}

std::unique_ptr<GameObject>* Engine::OwnerSlot(GameObject& o) {
  auto find = [&](std::vector<std::unique_ptr<GameObject>>& v) -> std::unique_ptr<GameObject>* {
    for (auto& p : v)
      if (p.get() == &o) return &p;
    return nullptr;
  };
  if (o.parent_) return find(o.parent_->children_);
  if (o.persistent_) return find(persistent_);
  return scenes.active_ ? find(scenes.active_->roots_) : nullptr;
}

GameObject* Engine::Find(const std::string& name) const {
  GameObject* inactive = nullptr;
  GameObject* active = nullptr;
  ForEachObject([&](GameObject& o) {
    if (active || o.name_ != name || o.destroyRequested_) return;
    if (o.activeInHierarchy_)
      active = &o;
    else if (!inactive)
      inactive = &o;
  });
  return active ? active : inactive;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  GameObject* inactive = nullptr;
  GameObject* active = nullptr;
  ForEachObject([&](GameObject& o) {
    if (active || o.tag_ != tag || o.destroyRequested_) return;
    if (o.activeInHierarchy_)
      active = &o;
    else if (!inactive)
      inactive = &o;
  });
  return active ? active : inactive;
}

std::vector<GameObject*> Engine::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.tag_ == tag && o.activeInHierarchy_ && !o.destroyRequested_) out.push_back(&o);
  });
  return out;
}

void Engine::UnregisterBehaviour(Behaviour& b) {
  for (auto& p : behaviours_)
    if (p == &b) p = nullptr;
}

void Engine::CompactBehaviours() {
  const auto end = std::remove(behaviours_.begin(), behaviours_.end(), nullptr);
  if (end == behaviours_.end()) return;
  behaviours_.erase(end, behaviours_.end());
  passes_.stale = true;
}

void Engine::RefreshPasses() {
  if (!passes_.stale) return;
  passes_.unstarted.clear();
  passes_.physicsTick.clear();
  passes_.tick.clear();
  passes_.lateTick.clear();
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    const Behaviour* b = behaviours_[i];
    if (!b) continue;
    const auto k = static_cast<uint32_t>(i);
    if (!b->started_) passes_.unstarted.push_back(k);
    if (b->hooks_ & Behaviour::kPhysicsTickHook) passes_.physicsTick.push_back(k);
    if ((b->hooks_ & Behaviour::kTickHook) || !b->drivers_.empty()) passes_.tick.push_back(k);
    if (b->hooks_ & Behaviour::kLateTickHook) passes_.lateTick.push_back(k);
  }
  passes_.upTo = behaviours_.size();
  passes_.stale = false;
}

void Engine::PruneStarted() {
  if (passes_.stale) return;  // rebuilt before the next pass anyway
  auto& list = passes_.unstarted;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](uint32_t k) { return !behaviours_[k] || behaviours_[k]->started_; }),
             list.end());
}

void Engine::NotifyAppPause(bool paused) {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->created_) b->OnAppPause(paused);
}

void Engine::DestroyComponentNow(Component& c) {
  GameObject& o = *c.owner_;
  TouchStructure(&o);
  auto* b = As<Behaviour>(&c);
  if (c.live_) {
    c.live_ = false;
    c.OnLiveChanged(false);
    if (b) b->OnDeactivate();
  }
  if (b) {
    if (b->created_) b->OnDestroy();
    sequences_->StopAll(*b);
    invokes_->CancelAll(*b);
    UnregisterBehaviour(*b);
  }
  c.OnDetach();
  c.MarkDead();
  auto& v = o.components_;
  v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &c; }), v.end());
}

void Engine::DestroyNow(GameObject& o) {
  TouchStructure(&o);
  // Children first, then the object's own components.
  while (!o.children_.empty()) DestroyNow(*o.children_.back());
  while (!o.components_.empty()) DestroyComponentNow(*o.components_.back());
  o.MarkDead();
  if (std::unique_ptr<GameObject>* slot = OwnerSlot(o)) {
    std::unique_ptr<GameObject> self = std::move(*slot);
    auto eraseNull = [](std::vector<std::unique_ptr<GameObject>>& v) {
      v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    };
    if (o.parent_)
      eraseNull(o.parent_->children_);
    else if (o.persistent_)
      eraseNull(persistent_);
    else if (scenes.active_)
      eraseNull(scenes.active_->roots_);
  }
}

void Engine::FinishDestroys() {
  while (!destroyComponentQueue_.empty() || !destroyQueue_.empty()) {
    // Checked handles: a queued object may have gone with its parent or its scene meanwhile.
    auto comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& r : comps)
      if (r) DestroyComponentNow(*r);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objs) {
      if (!r) continue;
      // Deactivation hooks for the whole subtree, then the teardown.
      r->UpdateHierarchyActive(false);
      if (r) DestroyNow(*r);
    }
  }
}

void Engine::BuildScene(int buildIndex) {
  auto it = scenes.entries_.find(buildIndex);
  assert(it != scenes.entries_.end() && "no scene with that build index");
  scenes.active_ = std::make_unique<Scene>(it->second.name, buildIndex);
  ++building_;
  it->second.builder(*this);
  --building_;
  trace.Emit("scene", {{"index", buildIndex}, {"name", it->second.name}});
  for (auto& s : systems_) s->SceneLoaded();
  // Wake a snapshot of the roots: OnCreate may add more objects, which wake on their own.
  // Persistent objects made by this build wake too (Awaken skips what is already awake).
  std::vector<Ref<GameObject>> roots;
  for (auto& r : persistent_) roots.emplace_back(r.get());
  for (auto& r : scenes.active_->roots_) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (r) Awaken(*r);
}

void Engine::Boot(int buildIndex) {
  BuildScene(buildIndex);
}

void Engine::LoadSceneNow(int buildIndex) {
  assert(!inFrame_ && "LoadSceneNow between frames only");
  scenes.LoadScene(buildIndex);
  PerformSceneLoad();
}

void Engine::PerformSceneLoad() {
  int index = scenes.pendingIndex_;
  std::shared_ptr<AsyncLoad> async = scenes.pendingAsync_;
  if (index < 0 && async && async->requestedFrame < time.Frame()) index = async->buildIndex;
  if (index < 0) return;
  scenes.pendingIndex_ = -1;
  scenes.pendingAsync_.reset();
  for (auto& s : systems_) s->SceneUnloading();
  // Tear the old scene down with its hooks (persistent objects stay).
  if (scenes.active_) TearDown(scenes.active_->roots_);
  CompactBehaviours();
  BuildScene(index);
  if (async) async->done = true;
}

void Engine::RunFrame(float realDelta) {
  inFrame_ = true;
  // 1. Platform events.
  for (System* s : systemHooks_[kPollEvents]) s->PollEvents();
  input.BeginFrame();
  for (const InputEvent& e : input.FrameEvents())
    if (e.kind == InputEvent::Kind::AppPause || e.kind == InputEvent::Kind::AppResume)
      NotifyAppPause(e.kind == InputEvent::Kind::AppPause);
  for (System* s : systemHooks_[kBeginFrame]) s->BeginFrame();
  // 2. Clocks.
  time.BeginFrame(realDelta);
  // Each behaviour pass walks the behaviours of its hook (see Passes) in creation order; those
  // registered during a pass are seen as a walk over every behaviour would see them.
  // 3. Starts, in creation order, including behaviours made by a start.
  {
    RefreshPasses();
    auto start = [this](size_t i) {
      Behaviour* b = behaviours_[i];
      if (b && !b->started_ && b->created_ && b->ActiveAndEnabled()) {
        b->started_ = true;
        b->OnStart();
      }
    };
    const size_t listed = passes_.upTo;
    for (const uint32_t k : passes_.unstarted) start(k);
    for (size_t i = listed; i < behaviours_.size(); ++i) start(i);
    PruneStarted();
  }
  // 4. Physics ticks.
  while (time.PhysicsTickDue()) {
    time.ConsumePhysicsTick();
    time.SetInPhysicsTick(true);
    RefreshPasses();
    for (const uint32_t k : passes_.physicsTick) {
      Behaviour* b = behaviours_[k];
      if (b && b->started_ && b->ActiveAndEnabled()) b->OnPhysicsTick();
    }
    for (System* s : systemHooks_[kPhysicsStep]) s->PhysicsStep(time.PhysicsStep());
    time.SetInPhysicsTick(false);
  }
  // 5. Frame ticks, each followed by its owner's state drivers. A behaviour that gains a driver
  // during the pass is not listed yet: from there on every behaviour is visited.
  {
    RefreshPasses();
    const size_t n = behaviours_.size();
    auto tick = [this](size_t i) {
      Behaviour* b = behaviours_[i];
      if (!b || !b->started_ || !b->ActiveAndEnabled()) return;
      b->OnTick();
      if (behaviours_[i] == b && b->ActiveAndEnabled()) b->TickDrivers();
    };
    const uint64_t drivers = passes_.driversAdded;
    size_t walkFrom = n;
    for (const uint32_t k : passes_.tick) {
      tick(k);
      if (passes_.driversAdded != drivers) {
        walkFrom = k + 1;
        break;
      }
    }
    for (size_t i = walkFrom; i < n; ++i) tick(i);
  }
  // 6. Scheduled calls, then sequences.
  invokes_->Update();
  sequences_->Update(detail::SequenceRunner::Phase::Frame);
  // 7. Tweens, animations, particles.
  for (System* s : systemHooks_[kAdvance]) s->Advance(time.Delta(), time.RealDelta());
  // 8. Late ticks.
  RefreshPasses();
  for (const uint32_t k : passes_.lateTick) {
    Behaviour* b = behaviours_[k];
    if (b && b->started_ && b->ActiveAndEnabled()) b->OnLateTick();
  }
  // 9, 10. View tests and render.
  for (System* s : systemHooks_[kViewTests]) s->ViewTests();
  for (System* s : systemHooks_[kRender]) s->Render();
  // 11. End-of-frame sequences.
  sequences_->Update(detail::SequenceRunner::Phase::FrameEnd);
  // 12. Destroys and scene loads.
  FinishDestroys();
  PerformSceneLoad();
  CompactBehaviours();
  for (System* s : systemHooks_[kEndFrame]) s->EndFrame();
  inFrame_ = false;
}

}  // namespace engine
