/*
 * Drives the bear's sideways slide between two mirrored lanes and ends the run when it hits
 * something solid. While Sliding is the current state, its update moves the bear towards
 * targetXPos, keeps the slide sound in step with the run and wobbles the model; a tap only flips
 * the sign of targetXPos. A solid collision puts both the game manager's machine and this one into
 * GameOver, which has no update, and then a timed sequence swaps the struck cube for the cracked
 * one.
 */
#include "game/games/game6/bear_controls_level6.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "game/common/camera_control.h"
#include "game/flow/sound_manager.h"
#include "game/run/game_manager.h"

namespace moxel {

using RunState = GameManager::States;
using engine::Vec2;
using engine::Vec3;

void BearControlsLevel6::OnCreate() {
  anim = bearChild ? bearChild->GetComponent<engine::Animation>() : nullptr;
  fsm.Bind(States::Sliding,
           {.enter = [this] { Sliding_Enter(); }, .update = [this] { Sliding_Update(); }, .exit = {}});
  fsm.Bind(States::GameOver, {.enter = [this] { GameOver_Enter(); }, .update = {}, .exit = {}});
  fsm.Start(States::Sliding);
  StopAllSequences();
  if (engine::Camera* cam = engine::Camera::Main(engine())) {
    // A stored value of 1 or 2 widens the field of view; any other value leaves the camera as
    // authored.
    const int fix = engine().store.Read("AspectRatioFix");
    if (fix == 1) cam->fieldOfView = 69;
    if (fix == 2) cam->fieldOfView = 71;
    mainCam = cam->gameObject().GetComponent<CameraControl>();
  }
}

void BearControlsLevel6::OnStart() {
  sound = gameManager->sound;
  sound->bearObj = &gameObject();
  sound->ResetPitch();
  const Vec3 p = transform().localPosition();
  // With the defaults the bear starts at local x = 5, already on its target, so it doesn't move
  // sideways until the first tap.
  transform().SetLocalPosition({goesRight ? targetXPos : -targetXPos, p.y, 0});
  if (iceCubeCracked && iceCubeCracked->activeSelf()) iceCubeCracked->SetActive(false);
}

bool BearControlsLevel6::AudioOn() const {
  return engine().store.Read("AudioMute") == 0;
}

void BearControlsLevel6::Sliding_Enter() {
  if (anim) anim->Play("G06_Slide");
  if (slideParticle) slideParticle->Play();
}

void BearControlsLevel6::Sliding_Update() {
  const Vec3 p = transform().localPosition();
  // The exact float comparison is enough because the move lands on the target itself instead of
  // stepping past it.
  if (p.x != targetXPos) {
    MoveTowards({p.x, p.y}, {targetXPos, p.y});
    if (anim && !anim->IsPlaying("G06_Slide")) anim->PlayQueued("G06_Slide");
  }
  // The run state is polled here, so the loop stops during a pause and starts again when play
  // resumes.
  if (AudioOn() && childSlideAudioSource) {
    const RunState run = gameManager->fsm.State();
    if (run == RunState::Play && !childSlideAudioSource->IsPlaying()) childSlideAudioSource->Play();
    if (run == RunState::Pause && childSlideAudioSource->IsPlaying()) childSlideAudioSource->Stop();
  }
  // The target yaw is redrawn at each update but the turn is capped at 50 times the frame time,
  // about 0.83 at 60 frames per second, so the bear sways instead of snapping.
  const engine::Quat target = SetNewRotation();
  transform().SetLocalRotation(
      engine::RotateTowards(transform().localRotation(), target, 50 * engine().time.Delta()));
}

engine::Quat BearControlsLevel6::SetNewRotation() {
  // The quaternion's x and z (not Euler angles) keep the bear within a degree of level.
  const engine::Quat q = transform().localRotation();
  const float yaw = static_cast<float>(engine().random.Range(-2, 1));
  return engine::FromEuler(q.x, yaw, q.z);
}

void BearControlsLevel6::MoveTowards(Vec2 from, Vec2 to) {
  const Vec2 p = engine::MoveTowards(from, to, bearSpeed * engine().time.Delta());
  // Local z is held at 0 because forward travel comes from the moving frame above the bear.
  transform().SetLocalPosition({p.x, p.y, 0});
}

// Taps outside Play are ignored. Taking the absolute value keeps the lane offset and sets only its
// side: 5 becomes -5, then 5 again. A tap in the middle of a change turns the bear back from where
// it is.
void BearControlsLevel6::ChangeDirection() {
  if (!gameManager->fsm.Is(RunState::Play)) return;
  const bool wasRight = goesRight;
  goesRight = !goesRight;
  if (wasRight) {
    targetXPos = -std::abs(targetXPos);
    if (anim) anim->CrossFade("G06_SlideRight", 0);
  } else {
    targetXPos = std::abs(targetXPos);
    if (anim) anim->CrossFade("G06_SlideLeft", 0);
  }
  sound->PlayBearAudio(sound->G06_SlideTurn);
}

void BearControlsLevel6::OnTriggerBegin(engine::Collider& other) {
  gameManager->AddPoint();
  // Switching the trigger off keeps one cube from scoring twice; the cube's OnDeactivate switches
  // it on again for its next use.
  if (auto* box = other.gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void BearControlsLevel6::OnCollisionBegin(const engine::Collision& c) {
  if (hitSmoke && !c.contacts.empty()) engine().Instantiate(hitSmoke, c.contacts[0]);
  GotHit();
  if (!c.gameObject) return;
  // The cube stays in place until CrackIce removes it, so its collider goes off now to prevent
  // further hits during the wait.
  if (auto* box = c.gameObject->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  StartSequence(CrackIce(c.gameObject));
}

void BearControlsLevel6::GotHit() {
  if (mainCam) mainCam->DoShake();
  sound->PlayBearAudio(sound->firstHit);
  // A later hit still shakes the camera and plays the sound, but the change to GameOver happens
  // once.
  if (!gameManager->fsm.Is(RunState::GameOver)) {
    gameManager->fsm.ChangeState(RunState::GameOver);
    fsm.ChangeState(States::GameOver);
  }
}

void BearControlsLevel6::GameOver_Enter() {
  if (anim) anim->Play("G06_SlideStop");
  if (mainCam) mainCam->target = nullptr;
  sound->ResetPitch();
  if (slideParticle) slideParticle->Stop();
  if (AudioOn() && childSlideAudioSource) childSlideAudioSource->Stop();
}

engine::Sequence BearControlsLevel6::CrackIce(engine::Ref<engine::GameObject> obj) {
  sound->PlayBearAudio(sound->G06_IceBreak);
  co_await engine::Wait{0.7f};
  if (anim) anim->Play("G05_SadFace");
  if (mainCam) mainCam->DoShake();
  // The cube may have been destroyed during the 0.7 s wait, so the reference is tested again
  // before its position is read.
  if (!obj) co_return;
  const Vec3 at = obj->transform().position();
  if (iceCubeCracked) {
    iceCubeCracked->transform().SetPosition({at.x, kCrackedY, at.z});
    iceCubeCracked->SetActive(true);
  }
  engine().Destroy(*obj);
}

}  // namespace moxel
