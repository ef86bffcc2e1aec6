/*
 * Checks the bear of the third game: steering by finger or pointer, the bounce, the landing check
 * and the two ways to lose. The landing check casts a ray at each of three ground checkers; a
 * platform gives a point and a puff, water under all three drowns the bear, and an empty ray ends
 * the check. The other loss comes from a trigger zone and leaves the body kinematic. The landing
 * tests clear the stream, set the height of the art and call the check themselves, so they do not
 * depend on the timing of the bounce.
 */
#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/tween/tween.h"
#include "game/common/camera_control.h"
#include "game3_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

TEST_F(Game3, TheFingersXMapsOntoSevenUnitsEitherSideClampedAtTheEdges) {
  struct Case {
    bool mobile, finger;
    float x;  // display pixels of a 1080-wide screen
    float target;
  };
  const Case cases[] = {
      {false, false, 0, -7},    {false, false, 540, 0},  {false, false, 1080, 7}, {false, false, 270, -3.5f},
      {false, false, -300, -7}, {false, false, 1600, 7}, {true, true, 810, 3.5f}, {true, true, 1300, 7},
      {true, false, 900, 0},  // a phone with no finger down reads 0
  };
  // The mapping is x / 1080 * 14 - 7, clamped to the range -7 to 7. Pixel 270 gives 3.5 - 7 =
  // -3.5, and 1600 would give about 13.7 but is held at 7.
  for (const Case& c : cases) {
    e.input.SetMobile(c.mobile);
    // A desktop case only moves the pointer, because there the position counts without a button
    // held.
    if (c.finger)
      e.input.QueuePress({c.x, 1500});
    else
      e.input.QueueMove({c.x, 1500});
    Frames(1);
    bear->SwipeControls();
    EXPECT_NEAR(bear->SwipeTarget(), c.target, 1e-4) << c.x << (c.mobile ? " phone" : " desktop");
    // Lifts the finger and lets two frames pass, so the next case does not begin with a press left
    // over.
    e.input.QueueRelease();
    Frames(2);
  }
}

TEST_F(Game3, SteeringMovesTheBearOnlyInPlayAndStopsWhenAPhoneFingerLifts) {
  e.input.SetMobile(true);
  Seconds(1.5f);
  bear->SwipeControls();  // no finger: target 0
  EXPECT_FLOAT_EQ(BearObject().transform().position().x, 0);
  StartRun();
  Frames(1);  // the start tap's release
  e.input.QueuePress({1080, 1500});
  Frames(1);
  // The touch control sets the target before the bear's tick: one step of 12 x 1/60 toward 7.
  EXPECT_NEAR(BearObject().transform().position().x, 7 * 0.2f, 1e-3);
  e.input.QueueRelease();
  Frames(1);  // the lifting finger still counts in its own frame
  const float held = BearObject().transform().position().x;
  Frames(20);
  EXPECT_FLOAT_EQ(BearObject().transform().position().x, held);
  // On a desktop the bear goes on toward the last target with the button up.
  e.input.SetMobile(false);
  Frames(20);
  // The target of 7 from the phone press is still set, so the bear moves on without new input.
  EXPECT_GT(BearObject().transform().position().x, held + 1);
}

TEST_F(Game3, TheReadyPoseKeepsTheBounceTheWaterAndTheJumpClipPlaying) {
  Seconds(1);
  EXPECT_TRUE(gm->fsm.Is(S::Init));
  EXPECT_TRUE(bear->bearTween->IsPlaying());
  EXPECT_TRUE(bear->waterTween->IsPlaying());
  // The clip and both tweens count as playing although time stands still, so they carry on once
  // the run starts.
  EXPECT_TRUE(Art().GetComponentInChildren<engine::Animation>()->IsPlaying("G03_Jump"));
  EXPECT_FLOAT_EQ(Art().transform().localPosition().y, 0);  // the clock is frozen
}

TEST_F(Game3, TheMiddleRayScoresFirstThenTheRightThenTheLeftWithThePuffUnderIt) {
  StartRun();
  ClearStream();
  auto* puff = bear->jumpSmokeEffect.get();
  // The puff's own height is noted first, because scoring should move it sideways and leave the
  // height alone.
  const float puffY = puff->transform().position().y;
  struct Case {
    bool middle, right, left;
    engine::GameObject* scorer;
  };
  // Each row names the checker that must win. In the second row right and left both have a
  // platform and the right one scores, so the order of the rays matters and not just their hits.
  const Case cases[] = {
      {true, true, true, bear->groundCheckerMiddle.get()},
      {false, true, true, bear->groundCheckerRight.get()},
      {false, false, true, bear->groundCheckerLeft.get()},
      {false, true, false, bear->groundCheckerRight.get()},
      {true, false, true, bear->groundCheckerMiddle.get()},
  };
  int points = 0;
  for (const Case& c : cases) {
    std::vector<engine::GameObject*> posts;
    if (c.middle) posts.push_back(&Post(bear->groundCheckerMiddle->transform().position().x));
    if (c.right) posts.push_back(&Post(bear->groundCheckerRight->transform().position().x));
    if (c.left) posts.push_back(&Post(bear->groundCheckerLeft->transform().position().x));
    // Puts the art near the ground, since a check with the art at 7 or higher is skipped.
    Art().transform().SetLocalPosition({0, 0.2f, 0});
    bear->JumpOnTouch();
    // One landing is worth one point, even when three platforms are under the bear.
    ++points;
    EXPECT_EQ(gm->currentScore, points);
    // The sound events are not cleared between cases, so the count grows along with the points.
    EXPECT_EQ(Sounds("tap"), points);
    EXPECT_TRUE(gm->fsm.Is(S::Play));
    const engine::Vec3 p = puff->transform().position();
    // The sideways position shows which ray scored, as the score alone is the same for all three.
    EXPECT_FLOAT_EQ(p.x, c.scorer->transform().position().x) << c.scorer->name();
    EXPECT_FLOAT_EQ(p.y, puffY);
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_TRUE(puff->GetComponent<engine::ParticleSystem>()->IsPlaying());
    for (auto* post : posts) e.Destroy(*post);
    // Runs a frame to carry out the removal, so that the next case's rays cannot hit these
    // platforms.
    Frames(1);
  }
}

TEST_F(Game3, ALandingCheckWithTheArtAtSevenOrHigherDoesNothing) {
  StartRun();
  ClearStream();  // water only: a judged landing is a fall
  // The limit itself is tested: exactly 7 is still too high to be judged, while 6.9 below is
  // judged and loses the run.
  for (float y : {7.f, 9.5f}) {
    Art().transform().SetLocalPosition({0, y, 0});
    bear->JumpOnTouch();
    EXPECT_TRUE(gm->fsm.Is(S::Play)) << y;
    EXPECT_EQ(gm->currentScore, 0);
    // A body that is still kinematic shows that no fall was started.
    EXPECT_TRUE(Body().isKinematic());
  }
  Art().transform().SetLocalPosition({0, 6.9f, 0});
  bear->JumpOnTouch();
  EXPECT_TRUE(gm->fsm.Is(S::GameOver));
}

TEST_F(Game3, ARayThatMeetsNothingEndsTheCheckWithoutPointOrFall) {
  StartRun();
  ClearStream();
  // Without the water the rays outside a platform hit nothing at all, which is a different case
  // from hitting water.
  e.Find("Water Surface")->SetActive(false);
  // A platform under the left checker does not count: the middle ray found nothing and ended it.
  Post(bear->groundCheckerLeft->transform().position().x);
  Art().transform().SetLocalPosition({0, 0.1f, 0});
  bear->JumpOnTouch();
  EXPECT_TRUE(gm->fsm.Is(S::Play));
  EXPECT_EQ(gm->currentScore, 0);
  EXPECT_TRUE(Body().isKinematic());
  // The bounce tween survives, so the bear keeps jumping and a later landing can still count.
  EXPECT_FALSE(bear->bearTween->IsKilled());
  EXPECT_EQ(Sounds("drowning"), 0);
}

TEST_F(Game3, WaterUnderAllThreeRaysDrownsTheBearAndTheGameOverForceCarriesItAway) {
  StartRun();
  ClearStream();
  Frames(10);
  const engine::Vec3 start = BearObject().transform().position();
  // A height other than 0 makes it visible that drowning puts the art back to its rest position.
  Art().transform().SetLocalPosition({0, 0.3f, 0});
  bear->JumpOnTouch();
  EXPECT_TRUE(gm->fsm.Is(S::GameOver));
  EXPECT_TRUE(bear->bearTween->IsKilled());
  EXPECT_EQ(Art().transform().localPosition(), engine::Vec3(0, 0, 0));
  // Gravity and the force act on the body only once it is no longer kinematic.
  EXPECT_FALSE(Body().isKinematic());
  EXPECT_EQ(Sounds("drowning"), 1);
  EXPECT_EQ(gm->currentScore, 0);
  EXPECT_TRUE(Art().GetComponentInChildren<engine::Animation>()->IsPlaying("G03_SadFace"));
  engine::GameObject* splash = e.Find("Water Splash");
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->transform().position(), bear->groundCheckerMiddle->transform().position());
  Frames(1);
  // The shake is read after a frame has run, so the camera has had its tick.
  EXPECT_GT(e.Find("Main Camera")->GetComponent<CameraControl>()->shakeIntensity, 0);
  Frames(30);
  // Half a second of gravity and (0, -20, 20) per tick: down and away from the camera.
  const engine::Vec3 now = BearObject().transform().position();
  // The bounds are far below the real distance; they test the direction of the throw and not its
  // exact path.
  EXPECT_LT(now.y, start.y - 3);
  EXPECT_GT(now.z, start.z + 2);
  EXPECT_NEAR(now.x, start.x, 1e-3);
}

TEST_F(Game3, ARunEndedByTheTriggerZoneLeavesTheBodyKinematicAndUnmoved) {
  StartRun();
  ClearStream();
  // Lowers the whole bear into the trigger zone, so the run ends there and not through a landing
  // check.
  BearObject().transform().SetPosition({0, -1.5f, 0});
  Frames(2);
  ASSERT_TRUE(gm->fsm.Is(S::GameOver));
  // A kinematic body ignores forces and gravity, which is why the position has to stay exactly the
  // same for the next second.
  EXPECT_TRUE(Body().isKinematic());
  const engine::Vec3 held = BearObject().transform().position();
  Frames(60);
  EXPECT_EQ(BearObject().transform().position(), held);
  EXPECT_EQ(Sounds("drowning"), 0);
}

TEST_F(Game3, TheTriggerZoneIgnoresAnythingButTheBear) {
  StartRun();
  auto* zone = e.Find("Water Surface")->GetComponent<G03_GameOverCollider>();
  // Its collider goes straight to the handler, so it does not have to drift into the zone.
  engine::GameObject& other = e.CreateObject("Driftwood");
  auto& collider = other.AddComponent<engine::BoxCollider>();
  zone->OnTriggerBegin(collider);
  EXPECT_TRUE(gm->fsm.Is(S::Play));
  // The same zone and the same call, now with the bear's collider, show that the first result was
  // not just a dead handler.
  zone->OnTriggerBegin(*BearObject().GetComponent<engine::BoxCollider>());
  EXPECT_TRUE(gm->fsm.Is(S::GameOver));
}

}  // namespace
}  // namespace moxel::testing
