// Game 1's bear: taps give it a fixed upward speed, gravity pulls it down, leaving an obstacle's
// score zone scores, and any collision ends the run.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace engine {
class Body2D;
class Animation;
}  // namespace engine

namespace moxel {

class GameManager;
class SoundManager;
class CameraControl;

class BearControlsLevel1 : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored
  float tapForce = 0;                    // authored: upward speed of a flap, units/s
  engine::Prefab hitEffect;              // authored: cloned at every contact point

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsTick() override;
  void OnCollisionBegin2D(const engine::Collision2D& collision) override;
  void OnTriggerEnd2D(engine::Collider2D& other) override;

  // Bound to the scene's tap control.
  void Tap();
  void FirstFlyFix();
  void GameOver();

 private:
  void PlayClip(const char* name);
  engine::Ref<SoundManager> sound;
  bool firstFlyFIX = false;
  bool firstHit = true;
  engine::Ref<CameraControl> mainCam;
  engine::Vec3 rotate{0, 0, 4};
  engine::Ref<engine::Body2D> body_;
  engine::Ref<engine::Animation> anim_;
};

}  // namespace moxel
