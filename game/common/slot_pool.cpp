/*
 * Makes, finds and activates the copies for the header's Fill and Recycle, which place a copy
 * before Activate shows it.
 */
#include "game/common/slot_pool.h"

#include "engine/core/engine.h"

namespace moxel {

engine::GameObject& SlotPool::MakeCopy(engine::Engine& engine, const engine::Prefab& prefab) {
  engine::GameObject& copy = engine.Instantiate(prefab, {0, 0, 0});
  copies_.emplace_back(&copy);
  return copy;
}

engine::GameObject* SlotPool::FirstInactive() const {
  // A reference that has become null is skipped, not returned.
  for (const auto& ref : copies_)
    if (ref && !ref->activeInHierarchy()) return ref.get();
  return nullptr;
}

void SlotPool::Activate(engine::GameObject& copy) {
  copy.SetActive(true);
}

}  // namespace moxel
