// Game 6's bear: slides down the ice in one of two lanes, a tap sends it to the other one, passing
// an ice cube's trigger scores and sliding into a cube cracks it and ends the run.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/fsm/state_driver.h"
#include "engine/sequence/sequence.h"

namespace engine {
class Animation;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace moxel {

class GameManager;
class SoundManager;
class CameraControl;

class BearControlsLevel6 : public engine::Behaviour {
 public:
  enum class States { Sliding, GameOver };

  engine::Ref<GameManager> gameManager;       // authored
  float bearSpeed = 10;                       // units/s sideways during a lane change
  float targetXPos = 5;                       // local x of the lane heading for; |x| is the lane offset
  engine::Ref<engine::Animation> anim;        // bearChild's, taken at creation
  engine::Ref<engine::GameObject> bearChild;  // authored: the model with the clips
  bool goesRight = true;
  engine::Ref<SoundManager> sound;
  engine::Ref<engine::ParticleSystem> slideParticle;       // authored: ice spray
  engine::Prefab hitSmoke;                                 // authored: cloned where a hit touches
  engine::Ref<engine::GameObject> iceCubeCracked;          // authored: hidden until a crack
  engine::Ref<engine::AudioSource> childSlideAudioSource;  // authored: the looping slide sound
  engine::StateDriver<States> fsm{*this, "fsm", {"Sliding", "GameOver"}};

  void OnCreate() override;
  void OnStart() override;
  void OnCollisionBegin(const engine::Collision& collision) override;
  void OnTriggerBegin(engine::Collider& other) override;

  // Bound to the scene's tap control.
  void ChangeDirection();
  void Sliding_Enter();
  void Sliding_Update();
  void GameOver_Enter();
  // The wobble target: level, with a yaw of -2 to 0 degrees drawn anew.
  engine::Quat SetNewRotation();
  void MoveTowards(engine::Vec2 from, engine::Vec2 to);
  void GotHit();
  engine::Sequence CrackIce(engine::Ref<engine::GameObject> obj);

  // World y at which the cracked cube is shown (the cubes' resting height).
  static constexpr float kCrackedY = -6.74f;

 private:
  bool AudioOn() const;
  engine::Ref<CameraControl> mainCam;
};

}  // namespace moxel
