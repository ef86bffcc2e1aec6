// Game 3's bear: it bounces without pause over the water, the finger steers it sideways, and each
// low point of the bounce is judged by three downward rays: a platform under any of them scores,
// water under all three drowns it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace engine {
class Animation;
class Body3D;
class ParticleSystem;
class Tween;
}  // namespace engine

namespace moxel {

class GameManager;
class SoundManager;
class CameraControl;

class BearControlsLevel3 : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;        // authored
  engine::Ref<engine::GameObject> bearParent;  // authored: steered sideways; carries the 3D body
  engine::Ref<engine::GameObject> bearArt;     // authored: the bouncing model with the clips
  engine::Ref<engine::GameObject> groundCheckerLeft, groundCheckerMiddle, groundCheckerRight;  // authored
  engine::Ref<engine::Tween> bearTween;             // authored: the bounce
  engine::Ref<engine::Tween> waterTween;            // authored: the water's motion
  engine::Ref<engine::GameObject> jumpSmokeEffect;  // authored: the landing puff (a particle system)
  engine::Prefab waterSplash;                       // authored: cloned where the bear falls in
  float lerpSpeed = 12;  // steering rate, fraction per second of the remaining distance
  float swipeArea = 14;  // world width the screen's width maps onto, centred on x = 0

  void OnCreate() override;
  void OnStart() override;
  void OnTick() override;

  // Bound to the scene's touch control while a finger is down: the steering target.
  void SwipeControls();
  // Called by the scene at the low point of every bounce: a point or the fall.
  void JumpOnTouch();
  void AddPointOnBounce(engine::GameObject& origin);

  float SwipeTarget() const { return swipeCalculation; }

 private:
  // The nearest collider under a checker: 1 a platform, 0 something else, -1 nothing.
  int Probe(engine::GameObject& checker);
  void PlayArt(const char* clip);
  engine::Ref<SoundManager> sound;
  float swipeCalculation = 0;
  engine::Ref<engine::Animation> anim_;
  engine::Ref<engine::Body3D> body_;
  engine::Ref<CameraControl> mainCam_;
};

}  // namespace moxel
