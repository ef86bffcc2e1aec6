// Game 5's bear: hovers at the centre of the cloud ring, reads a drag while the finger is still
// down, classifies it into one of eight directions, dashes out to that cloud and back, and plays
// the electric shock when a cloud's lightning ends the run.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/fsm/state_driver.h"
#include "engine/sequence/sequence.h"

namespace engine {
class Animation;
class Body2D;
}  // namespace engine

namespace moxel {

class GameManager;
class SoundManager;

class BearControlsLevel5 : public engine::Behaviour {
 public:
  enum class States { Idle, MoveToTarget, BackToCenter, GameOver };
  enum class Swipes { None, Up, Down, Left, TopLeft, BottomLeft, Right, TopRight, BottomRight };

  engine::Ref<GameManager> gameManager;  // authored
  float bearSpeed = 0;                   // authored: units/s of the dash out and back
  float ennemyDistanceValue = 5;         // units from the centre to a straight cloud position
  float diagonalPosMultiplier = 0.75f;   // applied to both coordinates of a diagonal position
  engine::Vec2 swipeDest{0, 0};          // local units
  engine::Vec2 startBearPos{0, 0};       // local units, taken before the first tick
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::GameObject> bearArt;             // authored: the normal look
  engine::Ref<engine::GameObject> bearBones;           // authored: the skeleton look of the shock
  engine::Ref<engine::GameObject> lightningHitEffect;  // authored
  engine::StateDriver<States> fsm{*this, "fsm", {"Idle", "MoveToTarget", "BackToCenter", "GameOver"}};
  float minSwipeLength = 200;       // screen pixels
  engine::Vec2 currentSwipe{0, 0};  // screen pixels, y up
  engine::Vec2 fingerStart{0, 0};   // likewise
  engine::Vec2 fingerEnd{0, 0};     // likewise
  Swipes direction = Swipes::None;
  bool canSwipe = true;
  bool firstSwipeBugFixed = false;

  void OnCreate() override;
  void OnStart() override;

  void Idle_Enter();
  void Idle_Update();
  void Idle_Exit();
  void MoveToTarget_Enter();
  void MoveToTarget_Update();
  void BackToCenter_Update();
  void GameOver_Enter();
  void GameOver_Update();

  void SwipeDetection();
  engine::Quat SetNewRotation();
  void MoveTowards(engine::Vec2 from, engine::Vec2 to);
  engine::Sequence ElectricShock();

  // Bound to the scene's touch control: the start of a touch and its end.
  void CanSwipe();
  void ResetSwipeDirection();

  // The swipe's angle over pi: -1..1, counter-clockwise from the right.
  static float SwipeAngle(engine::Vec2 swipe);
  // Sets direction and swipeDest from the sector of angle a; false (both kept) on a boundary.
  bool ClassifySwipe(float a);
  // A pointer position (display pixels, y down) as a swipe point (y up).
  engine::Vec2 ScreenPoint(engine::Vec2 pointer) const;
  // The destination of a direction; (0, 0) for None.
  engine::Vec2 Destination(Swipes swipe) const;

 private:
  engine::Vec2 LocalXY() const;
  engine::Ref<SoundManager> sound_;
  engine::Ref<engine::Body2D> body_;
};

}  // namespace moxel
