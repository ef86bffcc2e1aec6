// A bear that follows the finger sideways, and the area it may move in. The scene drives them:
// it calls PositionToTouchControls and mirrorXScale (for instance every frame tick while playing)
// and reads playerCanMove.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics2d/physics2d.h"

namespace moxel {

class GameManager;
class SoundManager;

class BearControlsMoveToPosition : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored: the run manager
  engine::Ref<engine::GameObject> art;   // authored: the bear's visual, mirrored by mirrorXScale
  float lerpSpeed = 12;                  // per second: share of the remaining distance followed

  void OnStart() override;
  // While the pointer is held: slides the object's world x toward the finger (33 units in front
  // of the main camera) by lerpSpeed x frame time of the distance, the factor clamped to 1.
  void PositionToTouchControls();
  // In Init, takes the art's horizontal scale; then shows it mirrored left of world x = 0.
  void mirrorXScale();

 private:
  engine::Ref<SoundManager> sound;
  float initialScale = 1;
  engine::Vec3 _3dFingerPos{0, 0, 0};  // screen pixels and depth, then world units
};

// Tracks whether the player's box collider (on the object tagged "Player") is inside this
// object's trigger area.
class MoveableArea : public engine::Behaviour {
 public:
  bool playerCanMove = true;

  void OnStart() override;
  void OnTriggerBegin2D(engine::Collider2D& other) override;
  void OnTriggerEnd2D(engine::Collider2D& other) override;

 private:
  engine::Ref<engine::BoxCollider2D> playerCollider;
};

}  // namespace moxel
