// The climbing frame, the pool of obstacle pairs, their swing and the remover under the view.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/tween.h"
#include "game/games/game4/g04_world.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::GameObject;
using engine::Vec3;
using States = GameManager::States;

void G04_MainScene::OnTick() {
  if (!gameManager->fsm.Is(States::Play)) return;
  const Vec3 p = transform().position();
  // Scaled by frame time, so the climb speed doesn't depend on the frame rate.
  newPosY = p.y + speed * engine().time.Delta();
  transform().SetPosition({p.x, newPosY, 0});
}

void G04_ObstacleSpawn::OnStart() {
  obstacles.clear();
  obstacles.reserve(pooledObstacleAmount);
  const float x = transform().position().x;
  for (int i = 0; i < pooledObstacleAmount; ++i) {
    // The counter sets both height and side: with spacing 10, count 3 gives y 30 and a first swing
    // to the left, count 4 gives y 40 and one to the right.
    const bool even = obstaclePosMultiplayer % 2 == 0;
    // Made under the spawner, so its activation finds the spawner above it and draws its x.
    GameObject& pair =
        engine().Instantiate(obstacle, {even ? x : -x, obstaclePosMultiplayer * obstacleSpacing, 0},
                             engine::Identity(), &gameObject());
    if (auto* swing = pair.GetComponent<G04_ObstacleObjScript>()) swing->goesRight = even;
    pair.SetActive(true);
    obstacles.emplace_back(&pair);
    ++obstaclePosMultiplayer;
  }
  InvokeRepeating(&G04_ObstacleSpawn::GenerateObstacles, obstacleGenerationDelay, obstacleGenerationDelay);
}

// Reuses at most one inactive pair per call, and does nothing when all are active. The last height
// is read and the new one set before activation, because OnActivate makes this pair the last one
// and keeps its y. With the last pair at 60 and spacing 10, the next goes to 70.
void G04_ObstacleSpawn::GenerateObstacles() {
  if (!gameManager->fsm.Is(States::Play)) return;
  for (auto& ref : obstacles) {
    if (!ref || ref->activeInHierarchy()) continue;
    const float y = lastSpawnedObstacle ? lastSpawnedObstacle->transform().position().y : 0;
    ref->transform().SetPosition({ref->transform().position().x, y + obstacleSpacing, 0});
    ref->SetActive(true);
    return;
  }
}

// Undoes what the previous pass left behind: the animation is rewound and the gap that the bear
// switched off on scoring can score again.
void G04_ObstacleObjScript::OnActivate() {
  if (objBetweenObstacles) objBetweenObstacles->Rewind();
  for (GameObject* up = gameObject().parent(); up; up = up->parent())
    if (auto* spawn = up->GetComponent<G04_ObstacleSpawn>()) {
      spawn->lastSpawnedObstacle = &gameObject();
      break;
    }
  if (auto* gap = gameObject().GetComponent<engine::BoxCollider2D>(); gap && !gap->enabled())
    gap->SetEnabled(true);
  const float x = engine().random.Range(-targetPosX, targetPosX);
  transform().SetPosition({x, transform().position().y, 0});
}

void G04_ObstacleObjScript::OnTick() {
  const Vec3 p = transform().position();
  const Vec3 turn(goesRight ? targetPosX : -targetPosX, p.y, 0);
  const Vec3 now = engine::MoveTowards(Vec3(p.x, p.y, 0), turn, speed * engine().time.Delta());
  // Close enough counts as arrived: with targetPosX 4 and a tolerance of 0.1, x 3.95 snaps to 4
  // and the next tick heads for -4.
  if (glm::length(turn - now) <= std::abs(lerpBreakerValue)) {
    transform().SetPosition(turn);
    goesRight = !goesRight;
  } else {
    transform().SetPosition(now);
  }
}

void G04_ObjDisabler::OnTriggerBegin2D(engine::Collider2D& other) {
  Remove(other.gameObject());
}

void G04_ObjDisabler::OnCollisionBegin2D(const engine::Collision2D& c) {
  if (c.gameObject) Remove(*c.gameObject);
}

// Deactivates the parent, not the touched obstacle, and destroys nothing, so a pooled pair becomes
// free for GenerateObstacles.
void G04_ObjDisabler::Remove(GameObject& other) {
  if (other.tag() == "Obstacle" && other.parent()) other.parent()->SetActive(false);
}

}  // namespace moxel
