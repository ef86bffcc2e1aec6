/*
 * Turns the run's state into the bear's motion, pose and sounds. OnCreate fetches the body and
 * animation, and OnStart the sound manager and camera control, which later callbacks use. The
 * physics tick chooses the body type, camera target offset and tilt from the state, while taps
 * only set velocity and pose during Play. A collision moves the state to GameOver, which the next
 * tick acts on.
 */
#include "game/games/game1/bear_controls_level1.h"

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "game/common/camera_control.h"
#include "game/flow/sound_manager.h"
#include "game/run/game_manager.h"

namespace moxel {

using States = GameManager::States;

void BearControlsLevel1::OnCreate() {
  body_ = gameObject().GetComponent<engine::Body2D>();
  anim_ = gameObject().GetComponentInChildren<engine::Animation>(true);
  // A stored 1 widens the view to 67 and a 2 to 70; with other values the camera keeps its own
  // field of view.
  const int fix = engine().store.Read("AspectRatioFix");
  if (engine::Camera* cam = engine::Camera::Main(engine())) {
    if (fix == 1) cam->fieldOfView = 67;
    if (fix == 2) cam->fieldOfView = 70;
  }
}

void BearControlsLevel1::OnStart() {
  sound = gameManager->sound;
  sound->bearObj = &gameObject();
  sound->ResetPitch();
  PlayClip("Idle");
  if (engine::Camera* cam = engine::Camera::Main(engine()))
    mainCam = cam->gameObject().GetComponent<CameraControl>();
}

void BearControlsLevel1::PlayClip(const char* name) {
  if (anim_) anim_->Play(name);
}

void BearControlsLevel1::OnPhysicsTick() {
  engine::GameObject* target = mainCam && mainCam->target ? mainCam->target.get() : nullptr;
  switch (gameManager->fsm.State()) {
    case States::Init:
      body_->SetType(engine::BodyType2D::Static);
      if (target) target->transform().SetLocalPosition({0, 2.5f, 0});
      break;
    case States::Play: {
      body_->SetType(engine::BodyType2D::Dynamic);
      if (target) target->transform().SetLocalPosition({7, 0, 0});
      // While the bear rises or hardly falls, the 4 degree tilt of the last flap stays, since
      // rotation is rewritten only below -0.05.
      const float vy = body_->velocity().y;
      if (vy < -0.05f) {
        PlayClip("Idle");
        // Nose down by |vy| degrees, at most 90, recomputed from level each tick.
        transform().SetRotation(engine::RotateTowards(engine::Identity(), engine::FromEuler(0, 0, 270), -vy));
      }
      break;
    }
    case States::GameOver:
      PlayClip("SadFace");
      if (target) target->transform().SetLocalPosition({0, 0, 0});
      // Hangs still while the camera shakes, then falls.
      body_->SetType(mainCam && mainCam->shakeIntensity > 0 ? engine::BodyType2D::Static
                                                            : engine::BodyType2D::Dynamic);
      break;
    default:
      break;
  }
  // Runs once, after the switch has made the body Dynamic in this same tick, so the opening flap's
  // velocity goes to a body that can move.
  if (!firstFlyFIX && gameManager->fsm.Is(States::Play)) {
    FirstFlyFix();
    firstFlyFIX = true;
  }
}

// The opening flap comes without a tap, as Tap does nothing before Play. Unlike Tap, it clears the
// sideways speed too.
void BearControlsLevel1::FirstFlyFix() {
  PlayClip("Fly");
  sound->PlayBearAudio(sound->tap);
  body_->SetVelocity({0, tapForce});
  transform().SetRotation(engine::FromEuler(0, 0, 4));
}

void BearControlsLevel1::Tap() {
  if (!gameManager->fsm.Is(States::Play)) return;
  body_->SetVelocity({body_->velocity().x, tapForce});
  transform().SetRotation(engine::FromEuler(rotate));
  PlayClip("Fly");
  sound->PlayBearAudio(sound->tap);
}

void BearControlsLevel1::OnCollisionBegin2D(const engine::Collision2D& c) {
  if (hitEffect && !c.contacts.empty())
    engine().Instantiate(hitEffect, {c.contacts[0].x, c.contacts[0].y, 0});
  if (firstHit) {
    // Asked for before the state changes, because the GameOver branch reads the shake's intensity
    // to decide whether the bear hangs or falls.
    if (mainCam) mainCam->DoShake();
    sound->PlayBearAudio(sound->firstHit);
    firstHit = false;
  }
  // Sounds at every collision, so the bear can still thud after the run has ended; the shake and
  // the screenshot happen once.
  sound->PlayBearAudio(sound->hit);
  if (!gameManager->screenshotTaken) {
    gameManager->MakeScreenshot();
    gameManager->screenshotTaken = true;
  }
  GameOver();
}

void BearControlsLevel1::OnTriggerEnd2D(engine::Collider2D& other) {
  if (!gameManager->fsm.Is(States::Play)) return;
  gameManager->AddPoint();
  // With its zone off, an obstacle scores once per pass. G01_ObjDisable turns the zone on again
  // before the piece is reused.
  if (auto* zone = other.gameObject().GetComponent<engine::BoxCollider2D>()) zone->SetEnabled(false);
}

void BearControlsLevel1::GameOver() {
  gameManager->fsm.ChangeState(States::GameOver);
}

}  // namespace moxel
