// A scene object: name, tag, active flag, transform, components and children.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation changes reach every behaviour below at once (OnCreate on first activation,
  // OnActivate / OnDeactivate).
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  GameObject& Child(size_t i) const { return *children_[i]; }
  // A direct child by name (active or not), or null.
  GameObject* FindChild(const std::string& name) const;
  // Depth-first search of the whole subtree below (not this object).
  GameObject* FindDescendant(const std::string& name) const;
  // True when this object is other or below it.
  bool IsDescendantOf(const GameObject& other) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      static_cast<Behaviour&>(*c).hearsView_ = Behaviour::OverridesViewHooks<T>();
      static_cast<Behaviour&>(*c).hooks_ = Behaviour::HooksOf<T>();
    }
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Itself first, then its children depth-first; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_) {
      if (!includeInactive && !ch->activeSelf_) continue;
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyRequested() const { return destroyRequested_; }
  // The engine's structureVersion at the last change of structure at this object or below it
  // (a component, a child, a parent or a tag): whoever keeps something of a subtree checks this
  // alone instead of every change of the scene.
  uint64_t subtreeVersion() const { return subtreeVersion_; }

 private:
  friend class Engine;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);
  void UpdateHierarchyActive(bool parentActive);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool persistent_ = false;
  uint64_t subtreeVersion_ = 0;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Asked of every component several times a frame.
inline bool Component::ActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
