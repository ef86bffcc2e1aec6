/*
 * Fills the pool with inactive copies at start and lends them out by their active state alone. The
 * caller activates a copy to claim it and deactivates it to give it back; one left inactive is
 * handed out again.
 */
#include "game/common/object_pooler_script.h"

#include "engine/core/engine.h"
#include "game/content/game_content/game_content.h"

namespace moxel {

ObjectPoolerScript* ObjectPoolerScript::current(engine::Engine& engine) {
  GameContent* content = GameContent::Find(engine);
  return content ? content->currentPool.get() : nullptr;
}

void ObjectPoolerScript::OnCreate() {
  if (GameContent* content = GameContent::Find(engine())) content->currentPool = this;
}

void ObjectPoolerScript::OnDestroy() {
  GameContent* content = GameContent::Find(engine());
  // A newer pool may have taken the place, and its entry must survive this one's end.
  if (content && content->currentPool == this) content->currentPool.reset();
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
  // Copies destroyed elsewhere leave empty refs, which are skipped.
  for (auto& ref : pooledObjects)
    if (ref && !ref->activeInHierarchy()) return ref.get();
  if (!willGrow) return nullptr;
  engine::GameObject& copy = engine().Instantiate(pooledObject);
  pooledObjects.emplace_back(&copy);
  return &copy;
}

}  // namespace moxel
