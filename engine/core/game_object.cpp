/*
 * Keeps the tree of scene objects, in which an object owns its components and children, and wakes
 * or stills components as the tree changes. Attach wakes a single late component, while SetActive
 * and SetParent both end in UpdateHierarchyActive, which walks the subtree. The flags created_ and
 * live_ record which callbacks a component has had, so walks that nest through callbacks do not
 * repeat them. While the engine is building, flags still spread but no wake-up callback runs from
 * here.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/engine.h"
#include "engine/sequence/runners.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children go first, while this object's components still exist. All components are then marked
  // dead before one is freed, so a Ref between siblings reads null during their destructors.
  children_.clear();
  for (auto& c : components_) c->MarkDead();
  components_.clear();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  engine_.TouchStructure(this);
  Component& comp = *c;
  components_.push_back(std::move(c));
  // Runs after owner_ is set and the component is stored, so OnAttach can already find it and its
  // siblings through GetComponent.
  comp.OnAttach();
  if (auto* b = As<Behaviour>(&comp)) engine_.RegisterBehaviour(*b);
  if (engine_.building() || !activeInHierarchy_) return;
  // Added to a live object outside a build: it wakes at once.
  if (auto* b = As<Behaviour>(&comp)) {
    b->created_ = true;
    b->OnCreate();
  }
  // OnCreate may have switched the object off, or off and on again, which already woke this
  // component; both cases are filtered here.
  if (comp.Alive() && comp.ActiveAndEnabled() && !comp.live_) {
    comp.live_ = true;
    comp.OnLiveChanged(true);
    if (auto* b = As<Behaviour>(&comp)) b->OnActivate();
  }
}

void GameObject::SetTag(std::string t) {
  tag_ = std::move(t);
  engine_.TouchStructure(this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateHierarchyActive(bool parentActive) {
  // A pending destroy overrides both flags, and SetActive(true) below an inactive parent changes
  // activeSelf_ alone.
  const bool now = parentActive && activeSelf_ && !destroyRequested_;
  const bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed && !engine_.building()) {
    // Both ways, this object's components first (in order), then its children.
    if (now) {
      // Indexed because callbacks may add components and reallocate the vector, which would
      // invalidate iterators.
      for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        auto* b = As<Behaviour>(&c);
        if (b && !b->created_) {
          b->created_ = true;
          b->OnCreate();
        }
        if (!activeInHierarchy_) return;  // OnCreate deactivated us again
        if (c.enabled_ && !c.live_) {
          c.live_ = true;
          c.OnLiveChanged(true);
          if (b) b->OnActivate();
        }
      }
    } else {
      for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.live_) {
          // Cleared before the callbacks, so a nested deactivation skips this component.
          c.live_ = false;
          c.OnLiveChanged(false);
          if (auto* b = As<Behaviour>(&c)) {
            b->OnDeactivate();
            engine_.sequences().StopAll(*b);
          }
        }
      }
    }
  }
  // With an unchanged result the children's inputs are unchanged too, so the walk stops here,
  // except in a build.
  if (changed || engine_.building())
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateHierarchyActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  assert(!(parent && parent->IsDescendantOf(*this)) && "SetParent would make a cycle");
  // The world pose must be read before parent_ changes, since afterwards it would follow from the
  // new parent.
  const Vec3 pos = transform_.position();
  const Quat rot = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();
  std::unique_ptr<GameObject>* slot = engine_.OwnerSlot(*this);
  assert(slot && "object is not owned by a scene");
  // Holding ownership here keeps the object alive while its old container drops the emptied slot.
  std::unique_ptr<GameObject> self = std::move(*slot);
  // Remove the now-empty slot from its container.
  auto eraseFrom = [&](std::vector<std::unique_ptr<GameObject>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& p) { return p == nullptr; }), v.end());
  };
  engine_.TouchStructure(parent_);  // the subtree it leaves
  if (parent_) {
    eraseFrom(parent_->children_);
  } else if (persistent_) {
    eraseFrom(engine_.persistent_);
    persistent_ = false;
  } else {
    eraseFrom(engine_.scenes.active_->roots_);
  }
  parent_ = parent;
  transform_.Touch();
  engine_.TouchStructure(this);
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    engine_.scenes.active_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    const Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3(1);
    // Local scale is world scale over parent scale per axis: 2 under a parent of 4 gives 0.5. A
    // parent axis of 0 cannot be divided out, so the world value is used as it is.
    transform_.SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                              ps.z != 0 ? scale.z / ps.z : scale.z});
  }
  // Comes last so that activation callbacks see the final parent and pose.
  UpdateHierarchyActive(parent ? parent->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

GameObject* GameObject::FindDescendant(const std::string& name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (auto* d = c->FindDescendant(name)) return d;
  }
  return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject& other) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

}  // namespace engine
