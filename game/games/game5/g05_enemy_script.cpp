/*
 * Runs one cloud through rest, charge and strike. The manager starts a charge, which sets a timed
 * countdown; if the bear touches the cloud first, the countdown is cancelled, a point is added and
 * the cloud rests again. If the countdown runs out, the cloud strikes and moves the manager, the
 * bear and the run to GameOver. Much of the code tests the run's state, so the order of these
 * changes matters.
 */
#include <algorithm>

#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/common/camera_control.h"
#include "game/flow/sound_manager.h"
#include "game/games/game5/bear_controls_level5.h"
#include "game/games/game5/g05_enemies.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::Vec3;
using EnemyStates = G05_EnemyScript::EnemyStates;
using RunStates = GameManager::States;

void G05_EnemyScript::OnCreate() {
  if (lightningObj) {
    if (auto* bolt = lightningObj->GetComponent<G05_Lightning>()) bolt->bear = engine().FindWithTag("Player");
    lightningObj->SetActive(false);
  }
  engine::GameObject* parent = gameObject().parent();
  // Looked up before the state driver starts, because Default_Enter uses it to put the cloud on
  // the manager's resting list. Without a manager the charge lasts 3 seconds.
  manager = parent ? parent->GetComponent<G05_EnemyManager>() : nullptr;
  const float delay = manager ? manager->delayForEnemyAttack : 3.f;
  nextStepDelay = defaultNextStepDelayValue = delay;
  if (scaleChargeTween) scaleChargeTween->SetDuration(delay);
  if (fadeTween) fadeTween->SetDuration(0.75f * delay);
  enemyState.Bind(EnemyStates::Default, {.enter = [this] { Default_Enter(); }});
  enemyState.Bind(EnemyStates::Charge, {.enter = [this] { Charge_Enter(); },
                                        .update = [this] { Charge_Update(); },
                                        .exit = [this] { Charge_Exit(); }});
  enemyState.Bind(EnemyStates::AttackBear,
                  {.enter = [this] { AttackBear_Enter(); }, .update = [this] { AttackBear_Update(); }});
  enemyState.Start(EnemyStates::Default);
  newLocalPosZ += initialPosZ;
  defaultShakeIntensity = shakeIntensity;
  hitEffect = cloudHitEffect ? cloudHitEffect->GetComponent<engine::ParticleSystem>() : nullptr;
}

CameraControl* G05_EnemyScript::MainCameraControl() {
  if (!camera_)
    if (engine::Camera* cam = engine::Camera::Main(engine()))
      camera_ = cam->gameObject().GetComponent<CameraControl>();
  return camera_.get();
}

void G05_EnemyScript::Default_Enter() {
  nextStepDelay = defaultNextStepDelayValue;
  // Joins at the end of the list, which the manager's pick leaves out while others rest, so a
  // cloud just hit is not charged again at once.
  if (manager) manager->enemiesThatCanCharge.emplace_back(&gameObject());
  // A resting cloud is invisible, also when it was struck while still growing into view.
  if (grow_) grow_->Kill();
  transform().SetLocalScale({0, 0, 0});
}

void G05_EnemyScript::Charge_Enter() {
  if (objCore) objCore->SetActive(true);
  if (fadeTween) fadeTween->Play();
  if (scaleChargeTween) scaleChargeTween->Play();
  if (manager) {
    auto& resting = manager->enemiesThatCanCharge;
    resting.erase(std::remove(resting.begin(), resting.end(), &gameObject()), resting.end());
  }
  // With a 3-second charge, the strike is due at 3 s and extra tremble steps come every 1 s, on
  // top of the one Charge_Update makes per frame.
  Invoke(&G05_EnemyScript::AttackCountdown, nextStepDelay);
  InvokeRepeating(&G05_EnemyScript::Shake, defaultNextStepDelayValue / 3, defaultNextStepDelayValue / 3);
  if (gameManager && gameManager->sound)
    gameManager->sound->PlayBearAudio(gameManager->sound->G05_StartCharge);
  grow_ = &engine::Tween::ScaleTo(gameObject(), {1, 1, 1}, 0.5f);
}

void G05_EnemyScript::Charge_Update() {
  if (gameManager->fsm.Is(RunStates::GameOver)) {
    // The run has ended: the cloud freezes at its ring position.
    shakeIntensity = 0;
    shakeIncreaseValue = 0;
  }
  Shake();
  MovementsZ();
}

// The radius grows per call, not per second: from 0.04, 180 calls add 0.27 and reach 0.31. For the
// same reason a pause must be tested here, as scaled time would not stop the tremble.
void G05_EnemyScript::Shake() {
  if (gameManager->fsm.Is(RunStates::Pause)) return;
  const engine::Vec2 offset = engine().random.InsideUnitCircle() * shakeIntensity;
  transform().SetLocalPosition({originalPos.x + offset.x, originalPos.y + offset.y, 0});
  shakeIntensity += shakeIncreaseValue;
}

// Moves the core back and forth in depth, turning round on arrival. At 15 units/s and 60 frames
// per second a step is 0.25, so the way from -1 to 1 takes 8 frames. Landing within 0.1 snaps to
// the end, so the turning points stay exact.
void G05_EnemyScript::MovementsZ() {
  if (!objCore) return;
  engine::Transform& core = objCore->transform();
  const Vec3 p = core.localPosition();
  const Vec3 target{p.x, p.y, goesForward ? newLocalPosZ : -newLocalPosZ};
  const Vec3 next = engine::MoveTowards(p, target, speed * engine().time.Delta());
  if (glm::length(next - target) < 0.1f) {
    core.SetLocalPosition(target);
    goesForward = !goesForward;
  } else {
    core.SetLocalPosition(next);
  }
}

void G05_EnemyScript::AttackCountdown() {
  enemyState.ChangeState(EnemyStates::AttackBear);
}

// Runs on both ways out of a charge, the hit and the strike, so the burst plays for either while
// the run is still going. The reset lets the next charge tremble from the starting radius.
void G05_EnemyScript::Charge_Exit() {
  shakeIntensity = defaultShakeIntensity;
  if (!gameManager->fsm.Is(RunStates::GameOver) && hitEffect) hitEffect->Play();
  if (fadeTween) fadeTween->Rewind();
  if (scaleChargeTween) scaleChargeTween->Rewind();
}

void G05_EnemyScript::AttackBear_Enter() {
  // Drops the tremble offset first, so the bolt is aimed from the cloud's exact ring position.
  transform().SetLocalPosition({originalPos.x, originalPos.y, 0});
  // Another cloud may have ended the run while this one was charging; its countdown then leads
  // here without a second strike.
  if (!gameManager->fsm.Is(RunStates::GameOver)) {
    if (CameraControl* cam = MainCameraControl()) cam->DoShake();
    if (childObjSmile) childObjSmile->SetActive(true);
    if (scaleChargeTween) scaleChargeTween->Kill();
    if (electricChargeObj) electricChargeObj->SetActive(false);
    if (lightningObj) lightningObj->SetActive(true);  // aims the bolt
    if (lightningTween) lightningTween->Play();
    if (gameManager->sound) gameManager->sound->PlayBearAudio(gameManager->sound->G05_LightningHit);
    if (manager) {
      manager->managerState.ChangeState(G05_EnemyManager::ManagerStates::GameOver);
      if (manager->bearScript) manager->bearScript->fsm.ChangeState(BearControlsLevel5::States::GameOver);
    }
  }
  // Comes after the block above, which tests for this state; set earlier, it would suppress the
  // strike.
  gameManager->fsm.ChangeState(RunStates::GameOver);
}

void G05_EnemyScript::AttackBear_Update() {
  MovementsZ();
}

void G05_EnemyScript::OnTriggerBegin2D(engine::Collider2D& other) {
  if (!gameManager->fsm.Is(RunStates::Play) || !enemyState.Is(EnemyStates::Charge)) return;
  if (other.gameObject().tag() != "Player") return;
  gameManager->AddPoint();
  if (gameManager->sound) gameManager->sound->PlayBearAudio(gameManager->sound->G05_Hit);
  // Stops the pending countdown and tremble steps; left running, the countdown would make a
  // resting cloud strike.
  CancelInvokes();
  nextStepDelay = defaultNextStepDelayValue;
  if (objCore) objCore->SetActive(false);
  transform().SetLocalPosition({originalPos.x, originalPos.y, 0});
  enemyState.ChangeState(EnemyStates::Default);
}

}  // namespace moxel
