#include <cmath>
#include <optional>

#include "engine/anim/animation.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "game/common/camera_control.h"
#include "game5_fixture.h"

namespace moxel::testing {
namespace {

using B = BearControlsLevel5;
using Sw = B::Swipes;
using engine::Vec2;

// The bear alone: no cloud charges, so nothing strikes while a test drags.
class Game5Bear : public Game5 {
 protected:
  void SetUp() override {
    Game5::SetUp();
    ring->defaultDelayNextEnemyToCharge = ring->delayNextEnemyToCharge = 1e6f;
  }
  void UntilIdle() {
    for (int i = 0; i < 120 && !bear->fsm.Is(B::States::Idle); ++i) Frames(1);
  }
};

TEST_F(Game5Bear, DragsShorterThanTheMinimumNeverMoveTheBear) {
  StartRun();
  const Vec2 home = BearXY();
  for (Vec2 d : {Vec2{199, 0}, Vec2{0, -150}, Vec2{120, 120}, Vec2{-141, -141}}) {
    DragFromCentre(d.x, d.y);
    Seconds(1);  // held still, however long
    EXPECT_TRUE(bear->fsm.Is(B::States::Idle)) << d.x << "," << d.y;
    EXPECT_EQ(BearXY(), home);
    EXPECT_EQ(bear->direction, Sw::None);
    Release();
  }
  EXPECT_EQ(Sounds("G05_Swipe"), 0);
}

TEST_F(Game5Bear, DragsClassifyIntoEightSectorsAndDashToTheirCloud) {
  StartRun();
  struct Case {
    Vec2 drag;  // display pixels, y down
    Sw direction;
    Vec2 dest;
  };
  const Case cases[] = {
      {{300, 0}, Sw::Right, {5, 0}},
      {{0, -300}, Sw::Up, {0, 5}},
      {{212, -212}, Sw::TopRight, {3.75f, 3.75f}},
      {{-212, -212}, Sw::TopLeft, {-3.75f, 3.75f}},
      {{-300, 0}, Sw::Left, {-5, 0}},
      {{-212, 212}, Sw::BottomLeft, {-3.75f, -3.75f}},
      {{0, 300}, Sw::Down, {0, -5}},
      {{212, 212}, Sw::BottomRight, {3.75f, -3.75f}},
      {{290, -60}, Sw::Right, {5, 0}},
      {{-250, 40}, Sw::Left, {-5, 0}},
  };
  int swipes = 0;
  for (const Case& c : cases) {
    // The angle as the bear reads it (y up).
    EXPECT_TRUE(bear->ClassifySwipe(B::SwipeAngle({c.drag.x, -c.drag.y})));
    EXPECT_EQ(bear->direction, c.direction) << c.drag.x << "," << c.drag.y;
    bear->swipeDest = {0, 0};
    DragFromCentre(c.drag.x, c.drag.y);
    EXPECT_TRUE(bear->fsm.Is(B::States::MoveToTarget)) << c.drag.x << "," << c.drag.y;
    EXPECT_EQ(bear->swipeDest, c.dest);
    EXPECT_EQ(bear->direction, Sw::None);  // cleared at the end of the tick that took the swipe
    EXPECT_EQ(Sounds("G05_Swipe"), ++swipes);
    Release();
    UntilIdle();
    EXPECT_EQ(BearXY(), bear->startBearPos);
  }
}

// A drag from the screen's centre whose angle, as the bear computes it, is exactly a.
std::optional<Vec2> ExactDrag(const B& bear, float a) {
  const Vec2 start = bear.ScreenPoint({540, 960});
  const float rad = a * engine::kPi;
  const Vec2 base{400 * std::cos(rad), -400 * std::sin(rad)};
  for (int i = -200; i <= 200; ++i)
    for (int j = -200; j <= 200; ++j) {
      const Vec2 d{base.x + i * 1e-4f, base.y + j * 1e-4f};
      if (B::SwipeAngle(bear.ScreenPoint({540 + d.x, 960 + d.y}) - start) == a) return d;
    }
  return std::nullopt;
}

TEST_F(Game5Bear, AnExactBoundaryKeepsTheLastDestinationAndStillDashes) {
  for (float a : {0.125f, 0.375f, 0.625f, 0.875f, -0.125f, -0.375f, -0.625f, -0.875f}) {
    bear->swipeDest = {1, 2};
    bear->direction = Sw::Up;
    EXPECT_FALSE(bear->ClassifySwipe(a)) << a;
    EXPECT_EQ(bear->swipeDest, Vec2(1, 2));
    EXPECT_EQ(bear->direction, Sw::Up);
  }
  StartRun();
  DragFromCentre(300, 0);  // to the right cloud and back
  Release();
  UntilIdle();
  const std::optional<Vec2> drag = ExactDrag(*bear, 0.125f);
  ASSERT_TRUE(drag) << "no float drag lands exactly on the boundary";
  DragFromCentre(drag->x, drag->y);
  EXPECT_TRUE(bear->fsm.Is(B::States::MoveToTarget));
  EXPECT_EQ(bear->swipeDest, Vec2(5, 0));
}

TEST_F(Game5Bear, SwipesAreIgnoredWhileDashingAndUntilTheNextTouch) {
  StartRun();
  DragFromCentre(300, 0);
  ASSERT_TRUE(bear->fsm.Is(B::States::MoveToTarget));
  // Still held, the finger turns upward during the dash: the dash keeps its cloud.
  e.input.QueueMove({540, 500});
  Frames(3);
  EXPECT_EQ(bear->swipeDest, Vec2(5, 0));
  UntilIdle();
  ASSERT_TRUE(bear->fsm.Is(B::States::Idle));
  // Back home with the same touch: the gate stays closed however far the finger goes.
  e.input.QueueMove({1000, 960});
  Frames(10);
  EXPECT_TRUE(bear->fsm.Is(B::States::Idle));
  EXPECT_FALSE(bear->canSwipe);
  Release();
  DragFromCentre(0, -300);  // a new touch opens it
  EXPECT_TRUE(bear->fsm.Is(B::States::MoveToTarget));
  EXPECT_EQ(bear->swipeDest, Vec2(0, 5));
}

TEST_F(Game5Bear, TheFirstCanSwipeOfARunClosesTheGateAndLaterOnesOpenIt) {
  EXPECT_TRUE(bear->canSwipe);
  EXPECT_FALSE(bear->firstSwipeBugFixed);
  bear->CanSwipe();
  EXPECT_FALSE(bear->canSwipe);
  EXPECT_TRUE(bear->firstSwipeBugFixed);
  bear->CanSwipe();
  EXPECT_TRUE(bear->canSwipe);
  bear->direction = Sw::Left;
  bear->ResetSwipeDirection();
  EXPECT_FALSE(bear->canSwipe);
  EXPECT_EQ(bear->direction, Sw::None);
  bear->CanSwipe();
  EXPECT_TRUE(bear->canSwipe);
}

TEST_F(Game5Bear, TheTouchThatStartsTheRunUsesUpTheFirstCanSwipe) {
  StartRun();
  EXPECT_TRUE(bear->firstSwipeBugFixed);
  EXPECT_FALSE(bear->canSwipe);
  EXPECT_TRUE(bear->fsm.Is(B::States::Idle));
}

TEST_F(Game5Bear, BeforeAnyCanSwipeOneSwipeCanBeRead) {
  // Without the scene's touch control nothing calls CanSwipe: the open gate takes one swipe.
  e.Find("Tap Control")->SetActive(false);
  Seconds(1.5f);
  gm->fsm.ChangeState(GameManager::States::Play);
  DragFromCentre(300, 0);
  EXPECT_TRUE(bear->fsm.Is(B::States::MoveToTarget));
  Release();
  UntilIdle();
  DragFromCentre(0, -300);
  EXPECT_TRUE(bear->fsm.Is(B::States::Idle));
}

TEST_F(Game5Bear, TheDashStopsExactlyOnItsDestinationAndHome) {
  StartRun();
  for (float speed : {45.f, 7.3f, 1000.f}) {
    bear->bearSpeed = speed;
    DragFromCentre(212, 212);  // bottom right, a diagonal
    Release();
    const Vec2 dest = bear->swipeDest;
    bool reached = false;
    for (int i = 0; i < 300 && !bear->fsm.Is(B::States::Idle); ++i) {
      const Vec2 p = BearXY();
      EXPECT_LE(std::abs(p.x), dest.x + 1e-6f) << speed;
      EXPECT_GE(p.y, dest.y - 1e-6f) << speed;
      if (bear->fsm.Is(B::States::BackToCenter) && !reached) reached = true;
      if (bear->fsm.Is(B::States::MoveToTarget)) EXPECT_FALSE(reached);
      Frames(1);
    }
    EXPECT_TRUE(reached) << speed;
    EXPECT_EQ(BearXY(), bear->startBearPos) << speed;
    EXPECT_EQ(bear->transform().localPosition().z, 0);
  }
}

TEST_F(Game5Bear, TheBearWobblesAtMostFiftyDegreesASecondOnlyWhileTheClockRuns) {
  const engine::Quat rest = bear->transform().localRotation();
  Seconds(1);  // the ready screen: the clock is frozen
  EXPECT_LT(engine::Angle(rest, bear->transform().localRotation()), 1e-3f);
  StartRun();
  float turned = 0;
  for (int i = 0; i < 90; ++i) {
    const engine::Quat before = bear->transform().localRotation();
    Frames(1);
    const float step = engine::Angle(before, bear->transform().localRotation());
    EXPECT_LE(step, 50.f / 60 + 0.01f);  // Angle() of nearby rotations is coarse
    turned += step;
  }
  EXPECT_GT(turned, 10);
  // It leans forward into the wobble's range (x from 14 to 23 degrees).
  const engine::Vec3 euler = bear->transform().localEulerAngles();
  EXPECT_GT(euler.x, 8);
  EXPECT_LT(euler.x, 26);
}

TEST_F(Game5Bear, TheShockFlashesTheSkeletonThenTheBearDrops) {
  StartRun();
  auto* cam = engine::Camera::Main(e)->gameObject().GetComponent<CameraControl>();
  ASSERT_TRUE(cam->target);
  bear->fsm.ChangeState(B::States::GameOver);
  EXPECT_TRUE(bear->lightningHitEffect->activeSelf());
  EXPECT_FALSE(cam->target);
  struct Sample {
    float t;  // seconds since the shock began
    bool bones;
  };
  float t = 0;
  for (Sample s :
       {Sample{0.03f, true}, {0.1f, false}, {0.18f, true}, {0.26f, false}, {0.32f, true}, {0.45f, false}}) {
    Seconds(s.t - t);
    t = s.t;
    EXPECT_EQ(bear->bearBones->activeSelf(), s.bones) << s.t;
    EXPECT_EQ(bear->bearArt->activeSelf(), !s.bones) << s.t;
  }
  EXPECT_TRUE(bear->anim->IsPlaying("G05_SadFace"));
  auto* body = BearObject().GetComponent<engine::Body2D>();
  EXPECT_FALSE(body->isDynamic());
  Seconds(0.5f);
  EXPECT_TRUE(body->isDynamic());
  const engine::Vec3 p = bear->transform().localPosition();
  EXPECT_GT(p.z, 0.5f);  // drifting back into the sky
  EXPECT_LT(p.z, 10);
  Seconds(1);
  EXPECT_LT(bear->transform().localPosition().y, p.y - 1);  // and falling
}

}  // namespace
}  // namespace moxel::testing
