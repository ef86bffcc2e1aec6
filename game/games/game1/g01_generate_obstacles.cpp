/*
 * Lays obstacles and ground pieces along the course from two slot pools, then on two timers asks
 * each pool to reuse a piece while the run plays.
 */
#include "engine/core/engine.h"
#include "game/games/game1/g01_world.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::GameObject;

// Takes the slot from the pool, not from the callback, so the pool's counter must still name the
// slot being filled. Slot 1 gives x 15.7, slot 2 gives 31.4.
void G01_GenerateObstacles::PlaceObstacle(GameObject& o) {
  auto& rnd = engine().random;
  o.transform().SetPosition({obstacles_.slot() * obstacleSpacing, static_cast<float>(rnd.Range(5, 16)), 0});
  if (GameObject* art = o.FindChild("Art"))
    art->transform().SetLocalEulerAngles({0, static_cast<float>(rnd.Range(0, 360)), 0});
}

void G01_GenerateObstacles::OnStart() {
  obstacles_.Fill(engine(), obstacleObj, pooledObstacleAmount, 1,
                  [this](GameObject& o, int) { PlaceObstacle(o); });
  InvokeRepeating(&G01_GenerateObstacles::GenerateObstacles, obstacleGenerationDelay,
                  obstacleGenerationDelay);
  grounds_.Fill(engine(), groundObj, pooledGroundObjAmount, 0, PlaceGround);
  InvokeRepeating(&G01_GenerateObstacles::GenerateGrounds, groundGenerationDelay, groundGenerationDelay);
}

// Needs nothing but the slot, so filling and recycling share it: slot 2 lands at x 136.71.
void G01_GenerateObstacles::PlaceGround(GameObject& g, int slot) {
  g.transform().SetPosition({slot * kGroundSpacing, -14, -5});
}

void G01_GenerateObstacles::GenerateObstacles() {
  if (!gameManager->fsm.Is(GameManager::States::Play)) return;
  obstacles_.Recycle([this](GameObject& o, int) { PlaceObstacle(o); });
}

void G01_GenerateObstacles::GenerateGrounds() {
  if (!gameManager->fsm.Is(GameManager::States::Play)) return;
  grounds_.Recycle(PlaceGround);
}

}  // namespace moxel
