// A list of copies of one template: hands out an inactive copy, growing when all are in use.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace moxel {

class ObjectPoolerScript : public engine::Behaviour {
 public:
  // The pool that was created last on this engine (kept on its GameContent; null without one).
  static ObjectPoolerScript* current(engine::Engine& engine);

  engine::Prefab pooledObject;
  int pooledAmount = 8;
  bool willGrow = true;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  // The first copy that is not active in the scene, a new copy when all are taken and the pool
  // may grow, else null.
  engine::GameObject* GetPooledObject();
  size_t size() const { return pooledObjects.size(); }

 private:
  std::vector<engine::Ref<engine::GameObject>> pooledObjects;
};

}  // namespace moxel
