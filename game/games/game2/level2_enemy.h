// Game 2's attacker: circles the centre on its own ring, now and then reverses at random, and
// shoots a projectile each time its charge-up effect has played out, only while the run plays.
#pragma once

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/fsm/state_driver.h"
#include "engine/sequence/sequence.h"

namespace engine {
class ParticleSystem;
}

namespace moxel {

class GameManager;

class Level2_Enemy : public engine::Behaviour {
 public:
  enum class States { Init, Launch, Disappear };

  engine::Prefab projectile;            // authored: what the enemy shoots
  engine::Ref<engine::GameObject> art;  // authored: turned toward lookatTarget
  engine::Ref<engine::ParticleSystem>
      shootPrepareEffect;                        // authored: its playing time is the pause between shots
  engine::Ref<engine::GameObject> lookatTarget;  // authored
  float rotateSpeed = 1.5f;                      // authored: radians per second
  float range = 1;                               // authored: radius of the ring
  float timeCounter = 0;                         // authored: start angle, radians
  bool direction = false;                        // authored: true counter-clockwise
  float minSecondsBeforeDirectionChange = 1;     // authored
  float maxSecondsBeforeDirectionChange = 3;     // authored

  Level2_Enemy();
  void OnCreate() override;
  void OnStart() override;
  void OnTick() override;

  void Init_Enter();
  void Launch_Enter();
  void Launch_Update();
  engine::Sequence ChangeDirection(float minSec, float maxSec);
  engine::Sequence Shoot(float seconds);
  void CircularControls();

  const engine::StateDriver<States>& State() const { return fsm; }
  bool FirstShoot() const { return firstShoot; }

 private:
  engine::Ref<GameManager> gameManager;
  engine::StateDriver<States> fsm{*this, "fsm", {"Init", "Launch", "Disappear"}};
  bool firstShoot = true;
};

}  // namespace moxel
