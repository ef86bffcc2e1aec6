/*
 * Plays Game 6 in a headless engine and checks how the bear reacts to taps, state changes,
 * triggers and collisions. Tests that need a run call StartRun() first, because a lane change
 * takes effect only in play. They then call the bear's methods directly, or let frames pass until
 * the physics does it, and read the result from transforms, state machines and recorded trace
 * events. Frames last 1/60 s, so speeds and delays are checked as positions after a counted number
 * of frames.
 */
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "game/common/camera_control.h"
#include "game/flow/sound_manager.h"
#include "game6_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;
using B = BearControlsLevel6::States;

engine::Animation& Anim(BearControlsLevel6& bear) {
  return *bear.anim;
}
float X(BearControlsLevel6& bear) {
  return bear.transform().localPosition().x;
}
engine::AudioSource& SlideSound(BearControlsLevel6& bear) {
  return *bear.childSlideAudioSource;
}

TEST_F(Game6, TheBearStartsSlidingInTheRightLaneRegisteredWithTheSoundManager) {
  Frames(1);
  EXPECT_TRUE(bear->fsm.Is(B::Sliding));
  EXPECT_FLOAT_EQ(X(*bear), 5);
  EXPECT_FLOAT_EQ(bear->transform().localPosition().z, 0);
  EXPECT_EQ(gm->sound->bearObj.get(), &bear->gameObject());
  EXPECT_TRUE(Anim(*bear).IsPlaying("G06_Slide"));
  EXPECT_TRUE(bear->slideParticle->IsPlaying());
  EXPECT_FALSE(bear->iceCubeCracked->activeSelf());
  EXPECT_EQ(bear->gameObject().GetComponent<engine::Body3D>()->isKinematic(), true);
}

TEST(Game6Camera, TheDisplayFixChoosesTheFieldOfView) {
  struct Case {
    int fix;
    float fov;
  };
  for (Case c : {Case{0, 60}, Case{1, 69}, Case{2, 71}}) {
    Game6World w(3, {}, c.fix);
    EXPECT_FLOAT_EQ(engine::Camera::Main(w.e)->fieldOfView, c.fov) << c.fix;
  }
}

TEST_F(Game6, ATapOutsidePlayChangesNothing) {
  // Half a second would carry the bear 5 units at its 10 units a second, so an accepted tap could
  // not go unnoticed here.
  auto check = [&](const char* when) {
    bear->ChangeDirection();
    Frames(30);
    EXPECT_TRUE(bear->goesRight) << when;
    EXPECT_FLOAT_EQ(bear->targetXPos, 5) << when;
    EXPECT_FLOAT_EQ(X(*bear), 5) << when;
    EXPECT_EQ(Sounds("G06_SlideTurn"), 0) << when;
  };
  Seconds(1.5f);
  check("Init");
  StartRun();
  gm->fsm.ChangeState(S::Pause);
  check("Pause");
  gm->fsm.ChangeState(S::GameOver);
  check("GameOver");
}

TEST_F(Game6, ALaneChangeSlidesTenUnitsASecondWithItsLeanAndSound) {
  StartRun();
  const float y = bear->transform().localPosition().y;
  bear->ChangeDirection();
  EXPECT_FALSE(bear->goesRight);
  EXPECT_FLOAT_EQ(bear->targetXPos, -5);
  EXPECT_TRUE(Anim(*bear).IsPlaying("G06_SlideRight"));
  EXPECT_EQ(Sounds("G06_SlideTurn"), 1);
  // 30 frames at 10 units a second cover 5 of the 10 units between the lanes, which puts the bear
  // at 0.
  Seconds(0.5f);
  EXPECT_NEAR(X(*bear), 0, 0.01f);
  EXPECT_FLOAT_EQ(bear->transform().localPosition().y, y);
  EXPECT_FLOAT_EQ(bear->transform().localPosition().z, 0);
  // Another 33 frames make 63, three more than the crossing needs, and the bear must stop on -5
  // without overshooting.
  Seconds(0.55f);
  EXPECT_FLOAT_EQ(X(*bear), -5);
  EXPECT_TRUE(Anim(*bear).IsPlaying("G06_Slide"));  // queued after the lean
  bear->ChangeDirection();
  EXPECT_FLOAT_EQ(bear->targetXPos, 5);
  EXPECT_TRUE(Anim(*bear).IsPlaying("G06_SlideLeft"));
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(X(*bear), 5);
}

TEST_F(Game6, TwoQuickTapsSendTheBearBackWithoutReachingTheOtherLane) {
  StartRun();
  bear->ChangeDirection();
  // 12 frames take the bear 2 units, from 5 to 3, before the second tap turns it round.
  Seconds(0.2f);
  bear->ChangeDirection();
  EXPECT_TRUE(bear->goesRight);
  EXPECT_FLOAT_EQ(bear->targetXPos, 5);
  // Starting from the present position keeps the turning point in the minimum even if the next
  // frame already moves back.
  float lowest = X(*bear);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    lowest = std::min(lowest, X(*bear));
  }
  EXPECT_NEAR(lowest, 3, 0.01f);
  EXPECT_FLOAT_EQ(X(*bear), 5);
  EXPECT_EQ(Sounds("G06_SlideTurn"), 2);
}

TEST_F(Game6, TheBearWobblesOnlyInYawWithinTwoDegrees) {
  StartRun();
  int yaws[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    const engine::Quat q = bear->SetNewRotation();
    const engine::Vec3 euler = engine::ToEuler(q);
    // A small negative yaw may come back as nearly 360: 358.5 becomes -1.5, so the range checks
    // can work on signed degrees.
    const float yaw = euler.y > 180 ? euler.y - 360 : euler.y;
    ASSERT_GE(yaw, -2.01f);
    ASSERT_LE(yaw, 0.01f);
    // The asserts above end the test before a yaw outside the range could index past the three
    // counters.
    ++yaws[static_cast<int>(std::lround(-yaw))];
  }
  // An even spread would give each rounded degree about 100 of the 300 draws; 50 leaves room for
  // chance yet catches a value that hardly comes up.
  for (int n : yaws) EXPECT_GT(n, 50);
  Seconds(3);
  const engine::Vec3 euler = bear->transform().localEulerAngles();
  auto off = [](float a) { return std::min(a, 360 - a); };
  EXPECT_LT(off(euler.x), 1);
  EXPECT_LT(off(euler.z), 1);
  EXPECT_LT(off(euler.y), 2.1f);
}

TEST_F(Game6, TheSlideSoundFollowsPlayAndPauseOnlyWhileEffectsAreOn) {
  struct Case {
    int mute;
    bool playingInPlay;
  };
  for (Case c : {Case{0, true}, Case{1, false}}) {
    Game6World w;
    w.e.store.Write("AudioMute", c.mute);
    w.StartRun();
    w.Frames(2);
    engine::AudioSource& slide = SlideSound(*w.bear);
    EXPECT_EQ(slide.IsPlaying(), c.playingInPlay) << c.mute;
    slide.Play();  // a sound the bear did not start is left alone while muted
    w.gm->fsm.ChangeState(S::Pause);
    w.Frames(2);
    // Unmuted, the pause silences the slide; muted, the sound started by hand plays on, and the
    // later hit does not stop it either.
    EXPECT_EQ(slide.IsPlaying(), c.mute != 0) << c.mute;
    w.gm->fsm.ChangeState(S::Play);
    w.Frames(2);
    EXPECT_TRUE(slide.IsPlaying()) << c.mute;
    w.bear->GotHit();
    EXPECT_EQ(slide.IsPlaying(), c.mute != 0) << c.mute;
  }
}

TEST_F(Game6, TriggersScoreOnceEachInEveryRunState) {
  struct Case {
    S state;
  };
  Seconds(0.5f);
  int expected = 0;
  size_t i = 0;
  for (Case c : {Case{S::Init}, Case{S::Play}, Case{S::Pause}, Case{S::GameOver}}) {
    if (c.state == S::Play) StartRun();
    if (c.state != S::Init && c.state != S::Play) gm->fsm.ChangeState(c.state);
    // Each state takes the next cube, since a trigger is switched off once it has scored.
    auto* trigger = cubes->obstacles()[i++]->GetComponent<G06_ObstacleObjScript>()->childTrigger.get();
    ASSERT_TRUE(trigger->isTrigger());
    bear->OnTriggerBegin(*trigger);
    EXPECT_EQ(gm->currentScore, ++expected);
    EXPECT_FALSE(trigger->enabled());
  }
}

TEST_F(Game6, PassingCubesInTheOtherLaneScoresEachOnceThroughThePhysics) {
  StartRun();
  SetLanes({-5, -5, -5, -5, -5, -5, -5, -5});
  // 252 frames at 25 units a second come to about 105 units, so the cube at 120 is not reached.
  Seconds(4.2f);  // the frame passes the cubes at 40 .. 100
  EXPECT_TRUE(gm->fsm.Is(S::Play));
  EXPECT_EQ(gm->currentScore, 4);
  EXPECT_EQ(Sounds("point"), 4);
}

TEST_F(Game6, LeftUntouchedARunEndsOnTheFirstCubeInTheBearsLane) {
  StartRun();
  // Cube 0 at 40 is passed in the other lane and cube 1 at 60 is struck; cubes beyond these four
  // keep their random lanes, which no longer matter.
  SetLanes({-5, 5, -5, -5});
  engine::GameObject& cube = *cubes->obstacles()[1];
  auto* cam = engine::Camera::Main(e)->gameObject().GetComponent<CameraControl>();
  // 60 units take about 144 frames, so 400 only bounds the wait if no hit comes.
  for (int i = 0; i < 400 && !gm->fsm.Is(S::GameOver); ++i) Frames(1);
  ASSERT_TRUE(gm->fsm.Is(S::GameOver));
  EXPECT_TRUE(bear->fsm.Is(B::GameOver));
  EXPECT_EQ(gm->currentScore, 1);  // the first cube stood in the other lane
  // The hit: smoke at the contact, a shake, the sound, the cube's collider off, the slide stopped.
  EXPECT_NE(e.Find("Hit Smoke"), nullptr);
  EXPECT_GT(cam->shakeIntensity, 0);
  EXPECT_EQ(cam->target.get(), nullptr);
  EXPECT_EQ(Sounds("firstHit"), 1);
  EXPECT_EQ(Sounds("G06_IceBreak"), 1);
  EXPECT_FALSE(cube.GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(Anim(*bear).IsPlaying("G06_SlideStop"));
  EXPECT_FALSE(bear->slideParticle->IsEmitting());
  EXPECT_FALSE(SlideSound(*bear).IsPlaying());
  // The frame stands; 0.7 s later the cube breaks into the cracked look.
  const float z = frame->transform().position().z;
  // Copied now, because the cube is destroyed below and its reference must not be used after that.
  const engine::Vec3 at = cube.transform().position();
  Seconds(0.6f);
  EXPECT_FALSE(bear->iceCubeCracked->activeSelf());
  // The first check came after 36 frames, short of the 42 that 0.7 s take; this brings the count
  // to 48, past them.
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(frame->transform().position().z, z);
  EXPECT_TRUE(bear->iceCubeCracked->activeSelf());
  const engine::Vec3 cracked = bear->iceCubeCracked->transform().position();
  EXPECT_FLOAT_EQ(cracked.x, at.x);
  EXPECT_FLOAT_EQ(cracked.y, BearControlsLevel6::kCrackedY);
  EXPECT_FLOAT_EQ(cracked.z, at.z);
  EXPECT_EQ(cubes->obstacles()[1].get(), nullptr);  // destroyed, out of the pool for good
  EXPECT_TRUE(Anim(*bear).IsPlaying("G05_SadFace"));
  // The results keys of the run.
  EXPECT_EQ(e.store.Read("GameOver06"), 1);
  EXPECT_EQ(e.store.Read("GameOverCount"), 1);
  EXPECT_EQ(e.store.Read("BestScore06"), 1);
  EXPECT_EQ(gm->screenshotCam.get(), nullptr);  // the run manager took the picture 0.3 s after the end
}

TEST_F(Game6, ASecondCollisionAfterTheEndSwitchesNothingButStillCracksItsCube) {
  StartRun();
  bear->GotHit();
  ASSERT_TRUE(gm->fsm.Is(S::GameOver));
  Seconds(1);
  // Counted once the end has settled; the same sum at the bottom shows that the second hit changed
  // neither state machine.
  const int states = StateChanges("_Master") + StateChanges("Bear");
  engine::GameObject& cube = *cubes->obstacles()[2];
  auto* solid = cube.GetComponent<engine::BoxCollider>();
  bear->OnCollisionBegin({.collider = solid, .gameObject = &cube, .contacts = {{1, -7, 80}}});
  EXPECT_EQ(Sounds("firstHit"), 2);
  EXPECT_FALSE(solid->enabled());
  // 39 frames, then 45: the break at 0.7 s, or 42 frames, falls between the two checks.
  Seconds(0.65f);
  EXPECT_NE(cubes->obstacles()[2].get(), nullptr);
  Seconds(0.1f);
  EXPECT_EQ(cubes->obstacles()[2].get(), nullptr);
  EXPECT_TRUE(bear->iceCubeCracked->activeSelf());
  EXPECT_FLOAT_EQ(bear->iceCubeCracked->transform().position().z, 80);
  // GotHit() plays firstHit but not this clip, which comes from the collision with a cube.
  EXPECT_EQ(Sounds("G06_IceBreak"), 1);
  EXPECT_TRUE(gm->fsm.Is(S::GameOver));
  EXPECT_TRUE(bear->fsm.Is(B::GameOver));
  EXPECT_EQ(StateChanges("_Master") + StateChanges("Bear"), states);
}

}  // namespace
}  // namespace moxel::testing
