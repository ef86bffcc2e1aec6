#include "engine/core/engine.h"
#include "game/games/game1/g01_world.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::GameObject;

void G01_GenerateObstacles::PlaceObstacle(GameObject& o) {
  auto& rnd = engine().random;
  o.transform().SetPosition({obstaclePosMultiplayer_ * obstacleSpacing, static_cast<float>(rnd.Range(5, 16)), 0});
  if (GameObject* art = o.FindChild("Art"))
    art->transform().SetLocalEulerAngles({0, static_cast<float>(rnd.Range(0, 360)), 0});
}

void G01_GenerateObstacles::OnStart() {
  for (int i = 0; i < pooledObstacleAmount; ++i) {
    GameObject& o = engine().Instantiate(obstacleObj, {0, 0, 0});
    PlaceObstacle(o);
    o.SetActive(true);
    obstacles_.emplace_back(&o);
    ++obstaclePosMultiplayer_;
  }
  InvokeRepeating(&G01_GenerateObstacles::GenerateObstacles, obstacleGenerationDelay, obstacleGenerationDelay);
  for (int i = 0; i < pooledGroundObjAmount; ++i) {
    GameObject& g = engine().Instantiate(groundObj, {groundObjPosMultiplayer_ * kGroundSpacing, -14, -5});
    g.SetActive(true);
    grounds_.emplace_back(&g);
    ++groundObjPosMultiplayer_;
  }
  InvokeRepeating(&G01_GenerateObstacles::GenerateGrounds, groundGenerationDelay, groundGenerationDelay);
}

void G01_GenerateObstacles::GenerateObstacles() {
  if (!gameManager->fsm.Is(GameManager::States::Play)) return;
  for (auto& ref : obstacles_) {
    if (!ref || ref->activeInHierarchy()) continue;
    PlaceObstacle(*ref);
    ref->SetActive(true);
    ++obstaclePosMultiplayer_;
    return;
  }
}

void G01_GenerateObstacles::GenerateGrounds() {
  if (!gameManager->fsm.Is(GameManager::States::Play)) return;
  for (auto& ref : grounds_) {
    if (!ref || ref->activeInHierarchy()) continue;
    ref->transform().SetPosition({groundObjPosMultiplayer_ * kGroundSpacing, -14, -5});
    ref->SetActive(true);
    ++groundObjPosMultiplayer_;
    return;
  }
}

}  // namespace moxel
