// Game 2's bear: circles the centre, each tap reverses it; knocking projectiles away is the
// projectiles' business. After the run it shows its sad face, falls for a while and freezes.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Animation;
class Body2D;
class AudioSource;
}  // namespace engine

namespace moxel {

class GameManager;
class SoundManager;
class CameraControl;

class BearControlsLevel2 : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored; replaced by the one tagged "Master"
  float rotateSpeed = 1.5f;              // authored: radians per second
  float range = 1;                       // authored: radius of the circle, world units
  float timeCounter = 0;                 // authored: start angle; then the current angle, radians

  void OnCreate() override;
  void OnStart() override;
  void OnTick() override;

  // Bound to the scene's tap control.
  void Tap();
  // One step along the circle.
  void CircularControls();
  void GameOver();

  // true: the angle decreases (clockwise).
  bool Direction() const { return direction; }

 private:
  void PlayClip(const char* name);
  engine::AudioSource* BearSource();
  float timer = 0;  // scaled seconds in GameOver
  engine::Ref<CameraControl> mainCam;
  engine::Ref<SoundManager> sound;
  float initialScale = 0;
  engine::Ref<engine::Animation> anim;
  bool direction = true;
  engine::Ref<engine::Body2D> body_;
  engine::Ref<engine::GameObject> sourceOwner_;
  engine::Ref<engine::AudioSource> bearSource_;
};

}  // namespace moxel
