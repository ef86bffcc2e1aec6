#include "game/games/game2/projectile.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "game/common/camera_control.h"
#include "game/run/game_manager.h"

namespace moxel {

void Projectile::OnCreate() {
  // Checked as soon as the clone exists, so a muted game never hears the launch at all.
  if (engine().store.Read("AudioMute") == 1)
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->SetEnabled(false);
}

void Projectile::OnStart() {
  target = engine().FindWithTag("Target");
  if (engine::GameObject* master = engine().FindWithTag("Master"))
    gameManager = master->GetComponent<GameManager>();
  if (target) lastTarget_ = engine::Vec2(target->transform().position());
}

void Projectile::OnTick() {
  // A fixed turn per frame, whatever the clock.
  engine::Transform& t = transform();
  t.SetRotation(turn_ * t.rotation());
}

void Projectile::OnPhysicsTick() {
  const float dt = engine().time.PhysicsStep();
  const float step = bounce ? -2 * speed * dt : speed * dt;
  if (target) lastTarget_ = engine::Vec2(target->transform().position());
  const engine::Vec3 p = transform().position();
  const engine::Vec2 xy = engine::MoveTowards(engine::Vec2(p), lastTarget_, step);
  transform().SetPosition({xy.x, xy.y, 0});
}

void Projectile::OnTriggerBegin2D(engine::Collider2D& other) {
  if (hitEffect) engine().Instantiate(hitEffect, transform().position());
  const std::string& tag = other.gameObject().tag();
  if (tag == "Player") {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    // Only a point of the run: one scored after the end would miss the stored results.
    if (gameManager->fsm.Is(GameManager::States::Play)) gameManager->AddPoint();
    bounce = true;
  } else if (tag == "Target") {
    if (!gameManager->screenshotTaken) {
      gameManager->MakeScreenshot();
      gameManager->screenshotTaken = true;
    }
    if (engine::Camera* cam = engine::Camera::Main(engine()))
      if (auto* control = cam->gameObject().GetComponent<CameraControl>()) control->DoShake();
    gameManager->fsm.ChangeState(GameManager::States::GameOver);
    engine().Destroy(gameObject());
  }
}

void Projectile::OnLeaveView() {
  engine().Destroy(gameObject());
}

}  // namespace moxel
