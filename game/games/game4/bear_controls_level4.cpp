/*
 * Turns taps, physics contacts and the game state into the bear's movement, pose and end of run.
 * The physics tick sets the body type and pose from the state machine, and Tap sets the speed and
 * mirrors the x scale, whose sign is the only record of which way the bear faces. Collisions and
 * the off-screen watcher both end in GotHit, which passes on to GameOver until that state is
 * reached.
 */
#include "game/games/game4/bear_controls_level4.h"

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/text_mesh.h"
#include "game/common/camera_control.h"
#include "game/flow/sound_manager.h"
#include "game/games/game4/g04_world.h"
#include "game/run/game_manager.h"

namespace moxel {

using States = GameManager::States;

void BearControlsLevel4::OnCreate() {
  body_ = gameObject().GetComponent<engine::Body2D>();
  anim_ = gameObject().GetComponentInChildren<engine::Animation>(true);
  const int fix = engine().store.Read("AspectRatioFix");
  if (fix == 1 || fix == 2)
    if (engine::Camera* cam = engine::Camera::Main(engine())) cam->fieldOfView = 30;
}

void BearControlsLevel4::OnStart() {
  sound = gameManager->sound;
  sound->bearObj = &gameObject();
  sound->ResetPitch();
  PlayClip("G04_Fly");
  if (engine::Camera* cam = engine::Camera::Main(engine()))
    camera = cam->gameObject().GetComponent<CameraControl>();
  // Stored before the first tap can mirror the scale.
  initialScale = transform().localScale().x;
}

void BearControlsLevel4::PlayClip(const char* name) {
  if (anim_) anim_->Play(name);
}

// Exact comparison works because Tap writes back only this stored value or its negative. Any other
// change to the x scale would read as turned around.
bool BearControlsLevel4::FacesStartDirection() const {
  return transform().localScale().x == initialScale;
}

void BearControlsLevel4::OnPhysicsTick() {
  switch (gameManager->fsm.State()) {
    case States::Init:
      if (body_->type() != engine::BodyType2D::Static) body_->SetType(engine::BodyType2D::Static);
      break;
    case States::Play: {
      // Must come before the automatic first tap at the end of this tick, so its speed goes to a
      // dynamic body.
      if (!body_->isDynamic()) body_->SetType(engine::BodyType2D::Dynamic);
      const float vy = body_->velocity().y;
      // Above this speed the pose set by Tap stays. Below it the turn starts from the fixed tilt
      // each tick, so the pose depends on the current speed, not on time spent falling.
      if (vy < -0.05f) {
        PlayClip("G04_Fly");
        // The faster the fall, the further from the slight tilt toward nose down.
        if (FacesStartDirection())
          transform().SetRotation(
              engine::RotateTowards(engine::FromEuler(10, 0, -4), engine::FromEuler(0, 0, 270), -vy));
        else
          transform().SetRotation(
              engine::RotateTowards(engine::FromEuler(10, 0, 4), engine::FromEuler(0, 0, -270), -vy));
      }
      break;
    }
    case States::GameOver:
      PlayClip("G04_SadFace");
      // Frozen while the camera shakes, then it drops.
      body_->SetType(camera && camera->shakeIntensity > 0 ? engine::BodyType2D::Static
                                                          : engine::BodyType2D::Dynamic);
      break;
    default:
      break;
  }
  if (!firstFlyFIX && gameManager->fsm.Is(States::Play)) {
    Tap();
    firstFlyFIX = true;
  }
}

void BearControlsLevel4::Tap() {
  if (gameManager->fsm.Is(States::Play)) {
    const engine::Vec2 v = body_->velocity();
    // Replaces the vertical speed instead of adding to it: with tapForce 25, falling at 30 or
    // rising at 10 both become 25 up.
    body_->SetVelocity({v.x, tapForce});
    sound->PlayBearAudio(sound->tap);
    const float vy = tapForce;
    const engine::Vec3 s = transform().localScale();
    if (FacesStartDirection()) {
      transform().SetRotation(engine::Slerp(engine::Identity(), engine::FromEuler(10, 0, -4), 0.5f * vy));
      transform().SetLocalScale({-initialScale, s.y, s.z});
    } else {
      transform().SetRotation(engine::Slerp(engine::Identity(), engine::FromEuler(10, 0, 4), 0.5f * vy));
      transform().SetLocalScale({initialScale, s.y, s.z});
    }
  }
  PlayClip("G04_Fly");
}

void BearControlsLevel4::OnCollisionBegin2D(const engine::Collision2D& c) {
  if (hitEffect && !c.contacts.empty())
    engine().Instantiate(hitEffect, {c.contacts[0].x, c.contacts[0].y, 0});
  // Runs even without contact points; only the effect needs one.
  GotHit();
  if (c.gameObject)
    if (auto* box = c.gameObject->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}

void BearControlsLevel4::OnTriggerBegin2D(engine::Collider2D& other) {
  if (!gameManager->fsm.Is(States::Play)) return;
  gameManager->AddPoint();
  engine::GameObject& gap = other.gameObject();
  // Stops the same gap scoring twice; the pair's OnActivate enables it again on reuse.
  if (auto* box = gap.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
  if (auto* pair = gap.GetComponent<G04_ObstacleObjScript>()) {
    if (pair->starParticles) pair->starParticles->Play();
    if (pair->objBetweenObstacles) pair->objBetweenObstacles->Play();
  }
}

void BearControlsLevel4::GotHit() {
  // Later collisions can call this again, so shake and sound run once.
  if (firstHit) {
    if (camera) camera->DoShake();
    sound->PlayBearAudio(sound->firstHit);
    firstHit = false;
  }
  if (!gameManager->fsm.Is(States::GameOver)) GameOver();
}

void BearControlsLevel4::GameOver() {
  if (gameManager->screenshotTaken) {
    gameManager->fsm.ChangeState(States::GameOver);
    return;
  }
  // Out of view the picture shows the off-screen display instead of the camera's own score.
  if (!offScreenScreenshot && gameManager->screenshotCam) {
    // Score and activation precede MakeScreenshot so that the picture can show the final count.
    engine::GameObject& camObj = gameManager->screenshotCam->gameObject();
    if (auto* mesh = camObj.GetComponentInChildren<engine::TextMesh>(true))
      mesh->SetText(std::to_string(gameManager->currentScore));
    camObj.SetActive(true);
  }
  gameManager->MakeScreenshot();
  gameManager->screenshotTaken = true;
  gameManager->fsm.ChangeState(States::GameOver);
}

}  // namespace moxel
