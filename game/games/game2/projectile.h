// Game 2's shot: homes in on the defence bubble ("Target"). Touching the bear scores a point and
// sends it back out at twice the speed; touching the bubble ends the run.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace engine {
class BoxCollider2D;
class AudioSource;
}  // namespace engine

namespace moxel {

class GameManager;

class Projectile : public engine::Behaviour {
 public:
  float speed = 2;           // authored: homing speed, units per second
  engine::Prefab hitEffect;  // authored: cloned on every trigger contact

  void OnCreate() override;
  void OnStart() override;
  void OnTick() override;
  void OnPhysicsTick() override;
  void OnTriggerBegin2D(engine::Collider2D& other) override;
  void OnLeaveView() override;

  bool Bounce() const { return bounce; }

 private:
  engine::Ref<engine::GameObject> target;
  engine::Ref<GameManager> gameManager;
  bool bounce = false;
  engine::Vec2 lastTarget_{0, 0};                    // where the target was last seen
  engine::Quat turn_ = engine::FromEuler(0, 0, 40);  // the spin of one frame
};

}  // namespace moxel
