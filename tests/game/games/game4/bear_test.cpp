/*
 * Drives the bear through its public calls and through real frames, and compares its body,
 * rotation, scale, animation and sounds with what the game state allows. Many tests call Tap, the
 * collision and trigger callbacks or OnLeaveView by hand, so a case needs no exact flight to reach
 * it. The fixture loads a fresh scene for each test; a test that needs another one calls Reload,
 * after which its own pointers into the scene must be fetched again.
 */
#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/text_mesh.h"
#include "game/common/camera_control.h"
#include "game4_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

engine::Animation& BearAnim(engine::GameObject& bear) {
  return *bear.GetComponentInChildren<engine::Animation>(true);
}

TEST_F(Game4, TheFirstPhysicsTickOfPlayFlapsAndTurnsTheBear) {
  Seconds(1.5f);
  auto* body = BearObject().GetComponent<engine::Body2D>();
  EXPECT_EQ(body->type(), engine::BodyType2D::Static);
  const float scale = BearObject().transform().localScale().x;
  StartRun();
  // Starting the run does not flap by itself; the flap waits for the frame below.
  EXPECT_FALSE(bear->firstFlyDone());
  Frames(1);
  EXPECT_TRUE(bear->firstFlyDone());
  EXPECT_TRUE(body->isDynamic());
  EXPECT_EQ(Sounds("tap"), 1);
  // The flap sets 25 and one step takes off 49.05 / 60 = 0.8175, which leaves about 24.18.
  EXPECT_NEAR(body->velocity().y, 25 - 49.05f / 60, 0.05f);  // one step of gravity after the flap
  EXPECT_FLOAT_EQ(body->velocity().x, 0);
  // The turn is a mirrored x scale, so the size stays and only the sign changes.
  EXPECT_FLOAT_EQ(BearObject().transform().localScale().x, -scale);
  EXPECT_FALSE(bear->FacesStartDirection());
  bear->Tap();  // a second tap turns it back
  EXPECT_FLOAT_EQ(BearObject().transform().localScale().x, scale);
  EXPECT_EQ(Sounds("tap"), 2);
}

TEST_F(Game4, ATapOutsidePlayOnlyPlaysTheFlap) {
  struct Case {
    const char* name;
    S state;
  };
  // Both cases share one scene, so the order matters: the ready screen has to come before the run
  // is started and ended.
  for (Case c : {Case{"ready screen", S::Init}, Case{"after the run", S::GameOver}}) {
    SCOPED_TRACE(c.name);
    if (c.state == S::GameOver) {
      StartRun();
      Frames(2);
      bear->GameOver();
      Frames(2);
    } else {
      Seconds(1);
    }
    ASSERT_TRUE(gm->fsm.Is(c.state));
    auto* body = BearObject().GetComponent<engine::Body2D>();
    const engine::Vec2 v = body->velocity();
    const engine::Vec3 scale = BearObject().transform().localScale();
    const engine::Quat rot = BearObject().transform().rotation();
    // The count may already hold the flap that began the run, so only a change in it is judged.
    const int taps = Sounds("tap");
    // Stopped first, so that finding the clip playing afterwards proves this tap started it.
    BearAnim(BearObject()).Stop();
    bear->Tap();
    EXPECT_TRUE(BearAnim(BearObject()).IsPlaying("G04_Fly"));
    EXPECT_EQ(body->velocity(), v);
    EXPECT_EQ(BearObject().transform().localScale(), scale);
    EXPECT_EQ(BearObject().transform().rotation(), rot);
    EXPECT_EQ(Sounds("tap"), taps);
  }
}

TEST_F(Game4, TheTiltFollowsOnlyAFallFasterThanAHundredthOfAUnit) {
  StartRun();
  // Lets the opening flap pass first; otherwise it would overwrite the velocity set in the first
  // case.
  Frames(1);
  auto* body = BearObject().GetComponent<engine::Body2D>();
  // Without gravity the step sees exactly the velocity each case sets.
  body->SetGravityScale(0);
  struct Case {
    float vy;
    float turned;  // degrees from the slight tilt toward nose down; -1: the tilt stays
  };
  // -0.04 is already a fall but too slow to tilt the bear. At -20 and -30 the degrees turned equal
  // the speed.
  for (Case c : {Case{12, -1}, Case{0, -1}, Case{-0.04f, -1}, Case{-20, 20}, Case{-30, 30}}) {
    SCOPED_TRACE(c.vy);
    const bool start = bear->FacesStartDirection();
    // Both targets are mirrored with the facing. 270 degrees is the same as -90, so from -4 the
    // way to nose down is about 86 degrees, and it is the same from 4 to -270.
    const engine::Quat tilt = engine::FromEuler(10, 0, start ? -4.f : 4.f);
    const engine::Quat down = engine::FromEuler(0, 0, start ? 270.f : -270.f);
    const engine::Quat kept = engine::FromEuler(3, 0, 7);  // as some earlier tap left it
    // Set anew for each case, so a turn made in one does not carry into the next.
    BearObject().transform().SetRotation(kept);
    body->SetVelocity({0, c.vy});
    Frames(1);
    const engine::Quat now = BearObject().transform().rotation();
    if (c.turned < 0) {
      EXPECT_LT(engine::Angle(now, kept), 0.01f);
    } else {
      EXPECT_NEAR(engine::Angle(now, tilt), c.turned, 0.1f);
      // The first check alone would accept a turn of the right size in any direction. This one
      // requires it to go toward nose down: after 20 degrees, about 66 of the 86 remain.
      EXPECT_NEAR(engine::Angle(now, down), engine::Angle(tilt, down) - c.turned, 0.1f);
    }
  }
}

// A hit by the first half of a pair parked right above the bear.
TEST_F(Game4, AHitEndsTheRunWithShakeSoundAndPictureOnlyTheFirstTime) {
  auto* cam = e.Find("Main Camera")->GetComponent<CameraControl>();
  StartRun();
  engine::GameObject& pair = Pair(0);
  // A swinging pair could carry its half away from x = 0 before the bear arrives.
  Swing(0).speed = 0;
  pair.transform().SetPosition({6, 4, 0});  // the left half covers x = 0
  for (int i = 0; i < 60 && !gm->fsm.Is(S::GameOver); ++i) Frames(1);
  ASSERT_TRUE(gm->fsm.Is(S::GameOver));
  EXPECT_TRUE(gm->screenshotTaken);
  EXPECT_EQ(gm->screenshotCam.get(), nullptr);  // the picture is taken, its camera gone
  EXPECT_EQ(Sounds("firstHit"), 1);
  EXPECT_GT(cam->shakeIntensity, 0);
  EXPECT_EQ(Count("Hit Effect"), 1);
  Frames(1);
  auto* half = pair.FindChild("Left Half")->GetComponent<engine::BoxCollider2D>();
  EXPECT_FALSE(half->enabled());
  EXPECT_EQ(BearObject().GetComponent<engine::Body2D>()->type(),
            engine::BodyType2D::Static);  // held in the shake
  // Enough frames for the shake to run out, after which the sad face plays.
  Frames(45);
  EXPECT_EQ(cam->shakeIntensity <= 0, true);
  EXPECT_TRUE(BearAnim(BearObject()).IsPlaying("G04_SadFace"));
  // A second collision after the end: an effect and a disabled collider, nothing else.
  auto* other = Pair(1).FindChild("Right Half")->GetComponent<engine::BoxCollider2D>();
  // Built by hand with the second pair's collider, so the held bear need not touch anything.
  engine::Collision2D hit{other, &other->gameObject(), {{1, 2}}, {0, 0}};
  bear->OnCollisionBegin2D(hit);
  Frames(1);
  EXPECT_EQ(Count("Hit Effect"), 2);
  EXPECT_FALSE(other->enabled());
  EXPECT_LE(cam->shakeIntensity, 0);
  EXPECT_EQ(Sounds("firstHit"), 1);
  EXPECT_TRUE(gm->fsm.Is(S::GameOver));
}

TEST_F(Game4, AGapScoresOnlyInPlayAndOnlyOnce) {
  struct Case {
    const char* name;
    S state;
    int score;
  };
  for (Case c :
       {Case{"ready screen", S::Init, 0}, Case{"play", S::Play, 1}, Case{"after the run", S::GameOver, 0}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh scene, because scoring disables the gap's collider and ending the
    // run cannot be undone here.
    Reload();
    if (c.state == S::Init) Seconds(1);
    if (c.state != S::Init) StartRun();
    if (c.state == S::GameOver) bear->GameOver();
    ASSERT_TRUE(gm->fsm.Is(c.state));
    auto* gap = Pair(1).GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(gap->isTrigger());
    bear->OnTriggerBegin2D(*gap);
    EXPECT_EQ(gm->currentScore, c.score);
    // Scoring switches the collider off, which is what keeps the same gap from scoring twice.
    EXPECT_EQ(gap->enabled(), c.score == 0);
    EXPECT_EQ(Swing(1).objBetweenObstacles->IsPlaying(), c.score == 1);
    EXPECT_EQ(Swing(1).starParticles->IsPlaying(), c.score == 1);
  }
}

TEST_F(Game4, LeftUntouchedTheBearDropsOutOfViewAndThePictureShowsTheOffScreenScore) {
  engine::GameObject* fix = e.Find("Screenshot Fix Score");
  ASSERT_NE(fix, nullptr);
  StartRun();
  // Set directly, so the display has a known number to show without any gap being passed.
  gm->currentScore = 6;
  Frames(1);
  EXPECT_EQ(fix->transform().localScale(), engine::Vec3(0, 0, 0));  // hidden in play
  for (int i = 0; i < 60 * 5 && !gm->fsm.Is(S::GameOver); ++i) Frames(1);
  ASSERT_TRUE(gm->fsm.Is(S::GameOver));
  EXPECT_TRUE(bear->offScreenScreenshot);
  EXPECT_TRUE(gm->screenshotTaken);
  EXPECT_EQ(Sounds("firstHit"), 1);
  EXPECT_EQ(fix->GetComponent<engine::TextMesh>()->text(), "6");
  // The display takes the sign of the bear's x scale; two negative signs multiply to a positive
  // scale in the world.
  const float facing = BearObject().transform().localScale().x < 0 ? -1.f : 1.f;
  EXPECT_EQ(fix->transform().localScale(), engine::Vec3(facing * 0.01887f, 0.01887f, 0.00102f));
  // Its holder mirrors with the bear too, so the display's text reads the right way in the picture.
  EXPECT_GT(fix->transform().lossyScale().x, 0);
  Frames(1);
  EXPECT_EQ(e.Find("Screenshot Logo"), nullptr);
  EXPECT_EQ(e.Find("Screenshot Score"), nullptr);
}

TEST_F(Game4, TheOffScreenDisplayIsPreparedOnceAndNeverAfterGameOver) {
  engine::GameObject* fix = e.Find("Screenshot Fix Score");
  auto* watcher = e.Find("Body")->GetComponent<G04_GameOverWhenOffScreen>();
  ASSERT_NE(watcher, nullptr);
  // Ended by a hit first: leaving the view later changes nothing.
  StartRun();
  // The hit ends the run at once, with no frame between it and the state check.
  bear->GotHit();
  ASSERT_TRUE(gm->fsm.Is(S::GameOver));
  watcher->OnLeaveView();
  Frames(1);
  EXPECT_FALSE(bear->offScreenScreenshot);
  EXPECT_EQ(fix->transform().localScale(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(Sounds("firstHit"), 1);
  // Ended by leaving the view: a second leave keeps the first score.
  Reload();
  // Reload replaced the scene, so the pointers fetched above belong to the old one.
  fix = e.Find("Screenshot Fix Score");
  watcher = e.Find("Body")->GetComponent<G04_GameOverWhenOffScreen>();
  StartRun();
  gm->currentScore = 3;
  watcher->OnLeaveView();
  EXPECT_TRUE(bear->offScreenScreenshot);
  EXPECT_TRUE(gm->fsm.Is(S::GameOver));
  // Changed between the two calls, so a display prepared again would read 9 instead of 3.
  gm->currentScore = 9;
  watcher->OnLeaveView();
  EXPECT_EQ(fix->GetComponent<engine::TextMesh>()->text(), "3");
  EXPECT_EQ(Sounds("firstHit"), 1);
}

}  // namespace
}  // namespace moxel::testing
