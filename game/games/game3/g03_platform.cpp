/*
 * Shifts a platform's parent sideways by a random amount, at the start and again whenever the
 * platform leaves the view, and ends the run when an object tagged "Player" enters the trigger
 * zone.
 */
#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"
#include "game/games/game3/g03_world.h"
#include "game/run/game_manager.h"

namespace moxel {

void G03_Platform::OnStart() {
  parentObj = gameObject().parent();
  // The first platform stays where the scene put it, under the waiting bear.
  if (gameObject().name() != "Platform (00)") Offset();
}

void G03_Platform::OnLeaveView() {
  Offset();
}

void G03_Platform::Offset() {
  if (!parentObj) return;
  engine::Transform& t = parentObj->transform();
  const float x = engine().random.Range(-kMaxOffset, kMaxOffset);
  const engine::Vec3 p = t.localPosition();
  // The offset replaces the old one, so repeated calls cannot drift past kMaxOffset.
  t.SetLocalPosition({x, p.y, p.z});
}

void G03_GameOverCollider::OnTriggerBegin(engine::Collider& other) {
  if (other.gameObject().tag() == "Player") gameManager->fsm.ChangeState(GameManager::States::GameOver);
}

}  // namespace moxel
