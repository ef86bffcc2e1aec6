// Game 4's bear: each tap sets a fixed upward speed and turns the bear around, gravity pulls it
// down, a gap trigger scores, and a collision or dropping out of view ends the run.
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

class BearControlsLevel4 : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored
  float tapForce = 25;                   // units/s upward a tap sets
  engine::Prefab hitEffect;              // authored: cloned at the first contact point
  // Set by the off-screen watcher when the bear left the view before game over.
  bool offScreenScreenshot = false;

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsTick() override;
  void OnCollisionBegin2D(const engine::Collision2D& collision) override;
  void OnTriggerBegin2D(engine::Collider2D& other) override;

  // Bound to the scene's tap control.
  void Tap();
  void FirstFlyFix() { Tap(); }
  void GotHit();
  void GameOver();

  bool firstFlyDone() const { return firstFlyFIX; }
  bool FacesStartDirection() const;

 private:
  void PlayClip(const char* name);
  engine::Ref<SoundManager> sound;
  bool firstFlyFIX = false;
  float initialScale = 1;
  bool firstHit = true;
  engine::Ref<CameraControl> camera;
  engine::Ref<engine::Body2D> body_;
  engine::Ref<engine::Animation> anim_;
};

}  // namespace moxel
