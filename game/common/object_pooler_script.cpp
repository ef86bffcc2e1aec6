#include "game/common/object_pooler_script.h"

#include <map>

#include "engine/core/engine.h"

namespace moxel {

namespace {
std::map<engine::Engine*, ObjectPoolerScript*>& Currents() {
  static std::map<engine::Engine*, ObjectPoolerScript*> m;
  return m;
}
}  // namespace

ObjectPoolerScript* ObjectPoolerScript::current(engine::Engine& engine) {
  auto it = Currents().find(&engine);
  return it == Currents().end() ? nullptr : it->second;
}

void ObjectPoolerScript::OnCreate() { Currents()[&engine()] = this; }

void ObjectPoolerScript::OnDestroy() {
  auto it = Currents().find(&engine());
  if (it != Currents().end() && it->second == this) Currents().erase(it);
}

void ObjectPoolerScript::OnStart() {
  pooledObjects.clear();
  for (int i = 0; i < pooledAmount; ++i) {
    engine::GameObject& copy = engine().Instantiate(pooledObject);
    copy.SetActive(false);
    pooledObjects.emplace_back(&copy);
  }
}

engine::GameObject* ObjectPoolerScript::GetPooledObject() {
  for (auto& ref : pooledObjects)
    if (ref && !ref->activeInHierarchy()) return ref.get();
  if (!willGrow) return nullptr;
  engine::GameObject& copy = engine().Instantiate(pooledObject);
  pooledObjects.emplace_back(&copy);
  return &copy;
}

}  // namespace moxel
