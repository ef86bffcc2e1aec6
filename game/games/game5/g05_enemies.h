// Game 5's storm clouds: the ring of eight that picks a resting cloud to charge once per interval
// of play, one cloud (charge, tremble, depth pulse, the strike and the hit), its lightning bolt,
// the depth tint of cloud boxes and a measuring aid.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/fsm/state_driver.h"

namespace engine {
class Tween;
class ParticleSystem;
class MeshRenderer;
}  // namespace engine

namespace moxel {

class GameManager;
class BearControlsLevel5;
class CameraControl;
class G05_EnemyScript;

class G05_EnemyManager : public engine::Behaviour {
 public:
  enum class ManagerStates { Init, Wait, PickEnemyToCharge, GameOver };

  engine::Ref<BearControlsLevel5> bearScript;  // authored
  int enemyCount = 1;                          // ring index of the next cloud to build; 9 when done
  std::vector<engine::Ref<engine::GameObject>> enemies;
  engine::Prefab enemyObj;           // authored: the cloud template
  float delayForEnemyAttack = 3;     // scaled seconds a cloud charges before it strikes
  float delayNextEnemyToCharge = 1;  // scaled seconds between two charges; counts down
  float defaultDelayNextEnemyToCharge = 0;
  std::vector<engine::Ref<engine::GameObject>> enemiesThatCanCharge;  // resting, in order of rest
  engine::Ref<engine::GameObject> enemyToCharge;
  engine::StateDriver<ManagerStates> managerState{
      *this, "managerState", {"Init", "Wait", "PickEnemyToCharge", "GameOver"}};

  void OnCreate() override;

  void Init_Update();
  void Wait_Enter();
  void Wait_Update();
  void PickEnemyToCharge_Enter();
  void GameOver_Enter();
  // The ring position of enemyCount (local units); (0, 0) for any other count.
  engine::Vec2 enemyPos() const;

  // The clouds' behaviours in ring order (cached when the ring is built).
  const std::vector<engine::Ref<G05_EnemyScript>>& scripts() const { return scripts_; }
  G05_EnemyScript* ScriptOf(const engine::GameObject* cloud) const;

 private:
  std::vector<engine::Ref<G05_EnemyScript>> scripts_;
};

class G05_EnemyScript : public engine::Behaviour {
 public:
  enum class EnemyStates { Default, Charge, AttackBear };

  engine::Ref<GameManager> gameManager;  // set by the manager
  engine::Ref<G05_EnemyManager> manager;
  float nextStepDelay = 0;  // scaled seconds of the current charge
  float defaultNextStepDelayValue = 0;
  engine::Ref<engine::GameObject> objCore;            // authored: shown while charging, pulses in depth
  engine::Ref<engine::GameObject> childObjSmile;      // authored: the grin of the strike
  engine::Ref<engine::GameObject> electricChargeObj;  // authored: the charge glow
  engine::Ref<engine::Tween> scaleChargeTween;        // authored: build-up over the charge time
  engine::Ref<engine::Tween> fadeTween;               // authored: fade over 0.75 of the charge time
  engine::Ref<engine::GameObject> lightningObj;       // authored: with G05_Lightning
  engine::Ref<engine::Tween> lightningTween;          // authored
  engine::Ref<engine::GameObject> cloudHitEffect;     // authored: with a particle system
  engine::Ref<engine::ParticleSystem> hitEffect;
  bool goesForward = true;
  float initialPosZ = 0;
  float newLocalPosZ = -1;  // the core pulses between this z and its opposite
  float speed = 15;         // units/s of the depth pulse
  engine::Vec2 originalPos{0, 0};
  float shakeIntensity = 0.04f;  // units, the current tremble radius
  float defaultShakeIntensity = 0;
  float shakeIncreaseValue = 0.0015f;  // units per tremble step
  engine::StateDriver<EnemyStates> enemyState{*this, "enemyState", {"Default", "Charge", "AttackBear"}};

  void OnCreate() override;
  void OnTriggerBegin2D(engine::Collider2D& other) override;

  void Default_Enter();
  void Charge_Enter();
  void Charge_Update();
  void Charge_Exit();
  void AttackBear_Enter();
  void AttackBear_Update();
  void Shake();
  void MovementsZ();
  void AttackCountdown();

 private:
  CameraControl* MainCameraControl();
  engine::Ref<CameraControl> camera_;
  engine::Ref<engine::Tween> grow_;  // the half-second scale-up of a charge
};

class G05_Lightning : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> bear;  // the object tagged "Player", set by the cloud
  engine::Vec3 moveDirection{0, 0, 0};

  // Aims the bolt the first time its object becomes active.
  void OnActivate() override;

 private:
  bool aimed_ = false;
};

class G05_Cloud : public engine::Behaviour {
 public:
  engine::Color startColor = engine::Color::White();  // authored: the colour at the camera's depth
  engine::Color destColor = engine::Color::White();   // authored: at maxCameraDistance and beyond
  float cameraDistance = 0;
  float maxCameraDistance = 23;
  engine::Vec3 cameraZ{0, 0, 0}, posZ{0, 0, 0};
  engine::Ref<engine::GameObject> camPos;

  void OnStart() override;
  void OnTick() override;

 private:
  engine::Ref<engine::MeshRenderer> renderer_;
};

class G05_DebugGetCloudDistance : public engine::Behaviour {
 public:
  float maxValue = 0;
  float tempvalue = 0;
  engine::Ref<engine::GameObject> camPos;

  void OnStart() override;
  void OnTick() override;
};

}  // namespace moxel
