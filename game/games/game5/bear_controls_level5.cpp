/*
 * Turns a drag into a dash to one of eight positions and back, and plays out the shock at the end
 * of a run. Idle is the only state that reads the finger; a long enough drag sets swipeDest and
 * starts MoveToTarget, which leads to BackToCenter and then to Idle again. The touch control arms
 * and disarms this through canSwipe. Nothing in the class switches to GameOver itself: that comes
 * from outside through the public fsm. gameManager has to be set before OnStart, which uses it
 * unchecked.
 */
#include "game/games/game5/bear_controls_level5.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "game/common/camera_control.h"
#include "game/flow/sound_manager.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::Vec2;
using engine::Vec3;
using RunStates = GameManager::States;

void BearControlsLevel5::OnCreate() {
  if (lightningHitEffect && lightningHitEffect->activeSelf()) lightningHitEffect->SetActive(false);
  anim = gameObject().GetComponentInChildren<engine::Animation>(true);
  body_ = gameObject().GetComponent<engine::Body2D>();
  fsm.Bind(States::Idle, {.enter = [this] { Idle_Enter(); },
                          .update = [this] { Idle_Update(); },
                          .exit = [this] { Idle_Exit(); }});
  fsm.Bind(States::MoveToTarget,
           {.enter = [this] { MoveToTarget_Enter(); }, .update = [this] { MoveToTarget_Update(); }});
  fsm.Bind(States::BackToCenter, {.update = [this] { BackToCenter_Update(); }});
  fsm.Bind(States::GameOver,
           {.enter = [this] { GameOver_Enter(); }, .update = [this] { GameOver_Update(); }});
  fsm.Start(States::Idle);
  StopAllSequences();
  const int fix = engine().store.Read("AspectRatioFix");
  if (engine::Camera* cam = engine::Camera::Main(engine())) {
    if (fix == 1) cam->fieldOfView = 68;
    if (fix == 2) cam->fieldOfView = 70;
  }
}

void BearControlsLevel5::OnStart() {
  startBearPos = LocalXY();
  sound_ = gameManager->sound;
  sound_->bearObj = &gameObject();
  sound_->ResetPitch();
}

Vec2 BearControlsLevel5::LocalXY() const {
  const Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

void BearControlsLevel5::Idle_Enter() {
  if (anim) anim->Play("G05_Fly");
}

void BearControlsLevel5::Idle_Update() {
  if (gameManager->fsm.Is(RunStates::Play) && canSwipe) SwipeDetection();
  // A fresh target every tick: the bear wobbles restlessly while it hovers.
  const engine::Quat target = SetNewRotation();
  transform().SetLocalRotation(
      engine::RotateTowards(transform().localRotation(), target, 50 * engine().time.Delta()));
}

// Each dash uses up the swipe. Only a later CanSwipe arms it again, so a finger kept down cannot
// start a second dash when the bear is back.
void BearControlsLevel5::Idle_Exit() {
  canSwipe = false;
}

engine::Quat BearControlsLevel5::SetNewRotation() {
  engine::Random& r = engine().random;
  const int x = r.Range(14, 24);
  const int y = r.Range(-10, 9);
  const int z = r.Range(-12, 11);
  return engine::FromEuler(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

Vec2 BearControlsLevel5::ScreenPoint(Vec2 pointer) const {
  return {pointer.x, static_cast<float>(engine().screen.DisplayHeight()) - pointer.y};
}

// An upward drag (0, 300) gives 0.5, a diagonal one (300, 300) gives 0.25 and a leftward one
// (-300, 0) gives 1.
float BearControlsLevel5::SwipeAngle(Vec2 swipe) {
  return std::atan2(swipe.y, swipe.x) / engine::kPi;
}

// The results are local positions, not offsets from startBearPos. With the defaults 5 and 0.75 a
// diagonal is (3.75, 3.75), about 5.3 from the centre.
Vec2 BearControlsLevel5::Destination(Swipes swipe) const {
  const float d = ennemyDistanceValue, m = diagonalPosMultiplier;
  switch (swipe) {
    case Swipes::Right:
      return {d, 0};
    case Swipes::TopRight:
      return {d * m, d * m};
    case Swipes::Up:
      return {0, d};
    case Swipes::TopLeft:
      return {-d * m, d * m};
    case Swipes::Left:
      return {-d, 0};
    case Swipes::BottomLeft:
      return {-d * m, -d * m};
    case Swipes::Down:
      return {0, -d};
    case Swipes::BottomRight:
      return {d * m, -d * m};
    default:
      return {0, 0};
  }
}

// Each sector is 0.25 wide, or 45 degrees, and centred on its direction. Left needs two tests
// joined by "or" because the angle jumps from 1 to -1 there.
bool BearControlsLevel5::ClassifySwipe(float a) {
  Swipes s = Swipes::None;
  if (a > -0.125f && a < 0.125f)
    s = Swipes::Right;
  else if (a > 0.125f && a < 0.375f)
    s = Swipes::TopRight;
  else if (a > 0.375f && a < 0.625f)
    s = Swipes::Up;
  else if (a > 0.625f && a < 0.875f)
    s = Swipes::TopLeft;
  else if (a < -0.875f || a > 0.875f)
    s = Swipes::Left;
  else if (a > -0.875f && a < -0.625f)
    s = Swipes::BottomLeft;
  else if (a > -0.625f && a < -0.375f)
    s = Swipes::Down;
  else if (a > -0.375f && a < -0.125f)
    s = Swipes::BottomRight;
  if (s == Swipes::None) return false;  // exactly on a boundary
  direction = s;
  swipeDest = Destination(s);
  return true;
}

void BearControlsLevel5::SwipeDetection() {
  const engine::Input& in = engine().input;
  if (in.PointerPressed()) fingerStart = fingerEnd = ScreenPoint(in.PointerPosition());
  if (in.PointerHeld()) {
    fingerEnd = ScreenPoint(in.PointerPosition());
    currentSwipe = fingerEnd - fingerStart;
    // Tested while the finger is still down, so the dash starts as soon as the drag is long
    // enough. With a minimum of 200, a drag of (120, 150) is about 192 long and does nothing yet.
    if (glm::length(currentSwipe) < minSwipeLength) {
      direction = Swipes::None;
      return;
    }
    ClassifySwipe(SwipeAngle(currentSwipe));
    fsm.ChangeState(States::MoveToTarget);
  }
  if (in.PointerReleased() || !canSwipe) direction = Swipes::None;
}

void BearControlsLevel5::MoveToTarget_Enter() {
  sound_->PlayBearAudio(sound_->G05_Swipe);
}

// The dash steers by swipeDest alone, so clearing direction meanwhile does not disturb it. The
// exact comparison relies on the last step landing on the target itself.
void BearControlsLevel5::MoveToTarget_Update() {
  MoveTowards(LocalXY(), swipeDest);
  if (LocalXY() == swipeDest) fsm.ChangeState(States::BackToCenter);
}

void BearControlsLevel5::BackToCenter_Update() {
  MoveTowards(LocalXY(), startBearPos);
  if (LocalXY() == startBearPos) fsm.ChangeState(States::Idle);
}

// bearSpeed must be above 0, or neither the dash nor the way back would ever arrive.
void BearControlsLevel5::MoveTowards(Vec2 from, Vec2 to) {
  const Vec2 p = engine::MoveTowards(from, to, bearSpeed * engine().time.Delta());
  transform().SetLocalPosition({p.x, p.y, 0});
}

void BearControlsLevel5::CanSwipe() {
  if (firstSwipeBugFixed) {
    canSwipe = true;
    return;
  }
  // The run's first touch is the one that starts it: it must not count as a swipe.
  canSwipe = false;
  direction = Swipes::None;
  firstSwipeBugFixed = true;
}

void BearControlsLevel5::ResetSwipeDirection() {
  canSwipe = false;
  direction = Swipes::None;
}

void BearControlsLevel5::GameOver_Enter() {
  // The skeleton is moved to where the normal look is before the shock first shows it, so the
  // picture does not jump between flashes.
  if (bearBones && bearArt) bearBones->transform().SetPosition(bearArt->transform().position());
  StartSequence(ElectricShock());
  if (engine::Camera* cam = engine::Camera::Main(engine()))
    if (auto* control = cam->gameObject().GetComponent<CameraControl>()) control->target = nullptr;
  if (sound_) sound_->ResetPitch();
}

// x and y are read back each tick so that the body's fall is kept; only z is eased. At 60 ticks
// per second the first step from 0 is about 0.06.
void BearControlsLevel5::GameOver_Update() {
  const Vec3 p = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, engine::Lerp(p.z, 10.f, 0.35f * engine().time.Delta())});
}

// Three skeleton flashes take 0.35 seconds in waits, and the sad face holds for 0.5 more, so the
// body turns dynamic 0.85 seconds after the start. The skeleton and the normal look are always
// switched as opposites.
engine::Sequence BearControlsLevel5::ElectricShock() {
  auto bones = [this](bool on) {
    if (bearBones) bearBones->SetActive(on);
    if (bearArt) bearArt->SetActive(!on);
  };
  if (lightningHitEffect) lightningHitEffect->SetActive(true);
  bones(true);
  co_await engine::Wait{0.05f};
  bones(false);
  co_await engine::Wait{0.1f};
  bones(true);
  co_await engine::Wait{0.05f};
  bones(false);
  co_await engine::Wait{0.1f};
  bones(true);
  co_await engine::Wait{0.05f};
  bones(false);
  if (anim) anim->Play("G05_SadFace");
  co_await engine::Wait{0.5f};
  if (body_) body_->SetType(engine::BodyType2D::Dynamic);
}

}  // namespace moxel
