/*
 * Eases an object's world x toward the pointer, mirrors its art by the side of x = 0 it is on, and
 * keeps a flag telling whether the player's collider is inside a trigger area. The two behaviours
 * do not call each other.
 */
#include "game/common/touch_follow.h"

#include <algorithm>
#include <cassert>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/flow/sound_manager.h"
#include "game/run/game_manager.h"

namespace moxel {

namespace {
constexpr float kFingerDepth = 33;  // world units in front of the camera
}  // namespace

void BearControlsMoveToPosition::OnStart() {
  assert(gameManager && "BearControlsMoveToPosition needs its gameManager");
  sound = gameManager->sound;
  if (sound) sound->bearObj = &gameObject();
}

void BearControlsMoveToPosition::PositionToTouchControls() {
  const engine::Input& input = engine().input;
  if (!input.PointerHeld()) return;
  engine::Camera* camera = engine::Camera::Main(engine());
  assert(camera && "BearControlsMoveToPosition needs a main camera");
  if (!camera) return;
  const glm::vec2 p = input.PointerPosition();
  _3dFingerPos = camera->ScreenToWorldPoint({p.x, p.y, kFingerDepth});
  engine::Transform& t = transform();
  const engine::Vec3 pos = t.position();
  // At lerpSpeed 12 a frame of 0.02 s gives 0.24, so 24% of the gap closes. From about 0.083 s
  // upward the clamp puts x on the finger instead of past it.
  const float k = std::clamp(lerpSpeed * engine().time.Delta(), 0.f, 1.f);
  // Toward (finger x, own y, own z): only x changes, so y and z stay exact.
  t.SetPosition({pos.x + (_3dFingerPos.x - pos.x) * k, pos.y, pos.z});
}

void BearControlsMoveToPosition::mirrorXScale() {
  assert(art && "BearControlsMoveToPosition needs its art");
  if (!art) return;
  engine::Transform& a = art->transform();
  if (gameManager && gameManager->fsm.Is(GameManager::States::Init)) initialScale = a.localScale().x;
  const engine::Vec3 s = a.localScale();
  // After Init the sign is applied to the stored scale, since the art's current one may already be
  // negative: with 1 stored, x = -2 gives -1 and x = 0 gives 1.
  a.SetLocalScale({transform().position().x < 0 ? -initialScale : initialScale, s.y, s.z});
}

void MoveableArea::OnStart() {
  engine::GameObject* player = engine().FindWithTag("Player");
  // Without a player the reference stays null, and neither trigger handler below changes the flag.
  playerCollider = player ? player->GetComponent<engine::BoxCollider2D>() : nullptr;
  assert(playerCollider && "MoveableArea needs a BoxCollider2D on the object tagged \"Player\"");
}

void MoveableArea::OnTriggerBegin2D(engine::Collider2D& other) {
  // Compared by address, so other colliders crossing the area leave the flag alone.
  if (&other != playerCollider.get()) return;
  playerCanMove = true;
  engine().log.Info("Inside");
}

void MoveableArea::OnTriggerEnd2D(engine::Collider2D& other) {
  if (&other != playerCollider.get()) return;
  playerCanMove = false;
  engine().log.Info("Outside");
}

}  // namespace moxel
