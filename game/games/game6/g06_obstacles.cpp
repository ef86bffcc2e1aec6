/*
 * Keeps ice cubes coming by filling a pool along z and then repeatedly placing pooled cubes one
 * spacing beyond the newest. A cube reports itself to its manager on activation, and that report
 * fixes where the next one goes.
 */
#include <cassert>

#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"
#include "game/games/game6/g06_world.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::GameObject;
using engine::Vec3;

// 1 is the left lane, 0 the right one.
float G06_ObstacleManager::DrawLaneX() {
  return engine().random.Range(0, 2) == 1 ? -obstacleXPos : obstacleXPos;
}

void G06_ObstacleManager::OnStart() {
  assert(obstacleGenerationDelay > 0 && "G06_ObstacleManager: the recycling period must be positive");
  const Vec3 self = transform().position();
  // Each cube is parented before it is placed, since its activation hook finds the manager by
  // climbing its parents. Slot 2 at a spacing of 20 stands at z = 40.
  pool_.Fill(engine(), obstacle, pooledObstacleAmount, kFirstObstacleSlot, [&](GameObject& cube, int slot) {
    const float x = DrawLaneX();
    cube.SetParent(&gameObject());
    cube.transform().SetPosition({x, self.y, slot * obstacleSpacing});
    cube.transform().SetLocalEulerAngles({0, 180, 0});
  });
  const float period = obstacleGenerationDelay * kG06NominalFrame;
  InvokeRepeating(&G06_ObstacleManager::Generateobstacles, period, period);
}

void G06_ObstacleManager::Generateobstacles() {
  if (!gameManager || !gameManager->fsm.Is(GameManager::States::Play) || !lastSpawnedObstacle) return;
  const float z = lastSpawnedObstacle->transform().position().z + obstacleSpacing;
  pool_.Recycle([&](GameObject& cube, int) {
    // The lane is drawn again on reuse, so a cube may change sides.
    const float x = DrawLaneX();
    const Vec3 p = cube.transform().position();
    cube.transform().SetPosition({x, p.y, z});
  });
}

void G06_ObstacleObjScript::OnActivate() {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* m = p->GetComponent<G06_ObstacleManager>()) {
      m->lastSpawnedObstacle = &gameObject();
      return;
    }
}

void G06_ObstacleObjScript::OnDeactivate() {
  // Passing the cube switched this trigger off, so it must be restored before the cube can score
  // again.
  if (childTrigger && !childTrigger->enabled()) childTrigger->SetEnabled(true);
}

}  // namespace moxel
