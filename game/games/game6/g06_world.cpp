/*
 * Moves the carrying frame forward while the run plays and keeps track and cubes ahead of it from
 * two pools. Pieces touched by the remover are deactivated, the managers' repeating calls place
 * pooled pieces beyond the last activated one, and activation hooks update that marker. Outside
 * Play both the frame and the recycling stand still.
 */
#include "game/games/game6/g06_world.h"

#include <cassert>

#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::GameObject;
using engine::Vec3;

namespace {

bool Playing(const engine::Ref<GameManager>& gm) {
  return gm && gm->fsm.Is(GameManager::States::Play);
}

// The manager of type M nearest above o, or null.
template <class M>
M* ManagerAbove(const GameObject& o) {
  // The search starts at the parent, so a manager on the object itself is not considered.
  for (GameObject* p = o.parent(); p; p = p->parent())
    if (M* m = p->GetComponent<M>()) return m;
  return nullptr;
}

}  // namespace

void G06_MainSceneManager::OnTick() {
  if (!Playing(gameManager)) return;
  const Vec3 p = transform().position();
  // Scaling by frame time keeps the speed independent of frame rate: at 25 units/s a 1/60 s frame
  // advances about 0.42 units.
  transform().SetPosition({p.x, p.y, p.z + moveSpeed * engine().time.Delta()});
}

void G06_LevelManager::OnStart() {
  assert(levelPartGenerationDelay > 0 && "G06_LevelManager: the recycling period must be positive");
  const Vec3 self = transform().position();
  // Positions are absolute along z, not offsets from the manager: at a spacing of 20, slot 0 lies
  // at z = 0 and slot 3 at z = 60.
  pool_.Fill(engine(), LevelPart, pooledLevelPartAmount, 0, [&](GameObject& piece, int slot) {
    piece.SetParent(&gameObject());
    piece.transform().SetPosition({self.x, self.y, slot * levelPartSpacing});
    piece.transform().SetLocalEulerAngles({0, 180, 0});
  });
  const float period = levelPartGenerationDelay * kG06NominalFrame;
  InvokeRepeating(&G06_LevelManager::GenerateLevelParts, period, period);
}

void G06_LevelManager::GenerateLevelParts() {
  if (!Playing(gameManager) || !lastSpawnedLevelPart) return;
  // The new place is measured from the last activated piece, not from the bear, so the track has
  // no gaps: after a piece at 60 the next goes to 80.
  const float z = lastSpawnedLevelPart->transform().position().z + levelPartSpacing;
  pool_.Recycle([z](GameObject& piece, int) {
    const Vec3 p = piece.transform().position();
    piece.transform().SetPosition({p.x, p.y, z});
  });
}

void G06_LevelPartObjScript::OnActivate() {
  if (auto* m = ManagerAbove<G06_LevelManager>(gameObject())) m->lastSpawnedLevelPart = &gameObject();
}

void G06_ObjDisabler::OnCollisionBegin(const engine::Collision& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  // Tagged pieces belong to the pools and must survive to be reused, so they are only deactivated;
  // whatever else touches the remover is destroyed.
  if (other->tag() == "Level" || other->tag() == "Obstacle")
    other->SetActive(false);
  else
    engine().Destroy(*other);
}

void G06_Platform::OnStart() {
  // This one tile keeps its authored place at the start, yet it still shifts once it has left the
  // view.
  if (gameObject().name() != "Platform (8)") Jitter();
}

void G06_Platform::OnLeaveView() {
  Jitter();
}

void G06_Platform::Jitter() {
  const Vec3 p = transform().localPosition();
  // The offset replaces local z instead of adding to it, so repeated jitters stay within 0.18 of
  // zero and never drift.
  transform().SetLocalPosition({p.x, p.y, engine().random.Range(-kJitter, kJitter)});
}

// 1 is the left lane, 0 the right one.
float G06_ObstacleManager::DrawLaneX() {
  return engine().random.Range(0, 2) == 1 ? -obstacleXPos : obstacleXPos;
}

void G06_ObstacleManager::OnStart() {
  assert(obstacleGenerationDelay > 0 && "G06_ObstacleManager: the recycling period must be positive");
  const Vec3 self = transform().position();
  pool_.Fill(engine(), obstacle, pooledObstacleAmount, kFirstObstacleSlot, [&](GameObject& cube, int slot) {
    const float x = DrawLaneX();
    cube.SetParent(&gameObject());
    cube.transform().SetPosition({x, self.y, slot * obstacleSpacing});
    cube.transform().SetLocalEulerAngles({0, 180, 0});
  });
  // The default delay of 1 gives a period of 1/60 s, about 0.017 s.
  const float period = obstacleGenerationDelay * kG06NominalFrame;
  InvokeRepeating(&G06_ObstacleManager::Generateobstacles, period, period);
}

void G06_ObstacleManager::Generateobstacles() {
  // Until a cube has been activated there is no position to measure from, so the call does
  // nothing.
  if (!Playing(gameManager) || !lastSpawnedObstacle) return;
  const float z = lastSpawnedObstacle->transform().position().z + obstacleSpacing;
  pool_.Recycle([&](GameObject& cube, int) {
    const float x = DrawLaneX();
    const Vec3 p = cube.transform().position();
    cube.transform().SetPosition({x, p.y, z});
  });
}

void G06_ObstacleObjScript::OnActivate() {
  if (auto* m = ManagerAbove<G06_ObstacleManager>(gameObject())) m->lastSpawnedObstacle = &gameObject();
}

void G06_ObstacleObjScript::OnDeactivate() {
  if (childTrigger && !childTrigger->enabled()) childTrigger->SetEnabled(true);
}

}  // namespace moxel
