/*
 * Checks the bear of the second game as it circles the centre, turns on a tap, picks its clip and
 * sound, and falls when the run ends. One angle in radians drives it: each tick changes the angle
 * by the rotate speed, with the sign set by the direction, and the position follows from the angle
 * and the range. Tests write the angle and range directly to put the bear on a chosen side, which
 * works only in play, when the tick runs.
 */
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics2d/physics2d.h"
#include "game/common/camera_control.h"
#include "game/flow/sound_manager.h"
#include "game2_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

TEST_F(Game2, ATapReversesTheBearOnlyInPlay) {
  struct Case {
    const char* name;
    S state;
    bool reverses;
  };
  for (Case c : {Case{"Init", S::Init, false}, Case{"Pause", S::Pause, false},
                 Case{"GameOver", S::GameOver, false}, Case{"Play", S::Play, true}}) {
    Reload();
    if (c.state != S::Init) StartRun();
    gm->fsm.ChangeState(c.state);
    // Drops the sounds made while starting, so that the count below covers the tap alone.
    events.clear();
    const bool before = bear->Direction();
    bear->Tap();
    EXPECT_EQ(bear->Direction(), c.reverses ? !before : before) << c.name;
    EXPECT_EQ(Sounds("turn"), c.reverses ? 1 : 0) << c.name;
  }
}

TEST_F(Game2, TheBearCirclesTheCentreBothWays) {
  StartRun();
  const float start = bear->timeCounter;
  Seconds(0.5f);
  // Clockwise means the angle falls. The small tolerance absorbs a frame or so of rounding.
  EXPECT_NEAR(bear->timeCounter, start - 0.5f * bear->rotateSpeed, 0.02f);  // clockwise first
  bear->Tap();
  Seconds(0.5f);
  // Equal times in both directions cancel out, so the angle is back where it began.
  EXPECT_NEAR(bear->timeCounter, start, 0.02f);
  const engine::Vec3 p = BearObject().transform().position();
  EXPECT_NEAR(std::hypot(p.x, p.y), bear->range, 1e-4);
  // atan2 gives values from -pi to pi, so this direct comparison needs the angle to lie in that
  // range.
  EXPECT_NEAR(std::atan2(p.y, p.x), bear->timeCounter, 1e-4);
}

TEST_F(Game2, ClimbingFlapsAndFacesItsSideOfTheCircle) {
  StartRun();
  auto* anim = BearObject().GetComponentInChildren<engine::Animation>(true);
  struct Case {
    const char* name;
    float range, angle;
    bool clockwise;
    const char* clip;
    float scaleSign;
  };
  const float pi = engine::kPi;
  // Climbing depends on side and direction together. At angle pi a falling angle raises the sine,
  // so clockwise climbs on the left; at angle 0 it lowers the sine, so clockwise sinks on the
  // right.
  for (Case c :
       {Case{"left, clockwise", 4, pi, true, "Fly", -1},
        Case{"right, counter-clockwise", 4, 0, false, "Fly", 1},
        Case{"left, counter-clockwise", 4, pi, false, "Idle", -1},
        Case{"right, clockwise", 4, 0, true, "Idle", 1}, Case{"x exactly 0", 0, pi / 2, true, "Idle", 1}}) {
    // The last case needs range 0, because the cosine of a float pi / 2 is not exactly 0 and would
    // leave x slightly off.
    bear->range = c.range;
    bear->timeCounter = c.angle;
    // A tap reverses the bear in play alone, so the run has to be started before this.
    if (bear->Direction() != c.clockwise) bear->Tap();
    // Stopping first means that the clip found playing was started by this one frame.
    anim->Stop();
    Frames(1);
    EXPECT_TRUE(anim->IsPlaying(c.clip)) << c.name;
    EXPECT_GT(BearObject().transform().localScale().x * c.scaleSign, 0) << c.name;
  }
}

TEST_F(Game2, TheFlapSoundIsNotRestartedWhilePlayingAndATapCutsItForTheTurn) {
  StartRun();
  bear->timeCounter = engine::kPi;  // left half, clockwise: climbing
  events.clear();
  Seconds(0.5f);
  const int flaps = Sounds("tap");
  // One flap per length of the clip, not one per frame.
  EXPECT_GE(flaps, 2);
  // The extra one is the flap that starts at once, before a full clip length has passed.
  EXPECT_LE(flaps, static_cast<int>(0.5f / gm->sound->tap->Length()) + 1);
  EXPECT_EQ(Stops("bear"), 0);
  // Find a frame on which the flap still sounds, then turn.
  auto* source = BearObject().GetComponent<engine::AudioSource>();
  // There can be a silent frame between two flaps, so the test looks for a sounding one before it
  // taps.
  for (int i = 0; i < 20 && !source->IsPlaying(); ++i) Frames(1);
  ASSERT_TRUE(source->IsPlaying());
  bear->Tap();
  EXPECT_EQ(Stops("bear"), 1);
  EXPECT_EQ(Sounds("turn"), 1);
  EXPECT_EQ(events.back()["clip"], "turn");
}

TEST_F(Game2, AfterTheRunTheBearIsSadFallsFromThreeQuartersOfASecondAndFreezesAtThree) {
  StartRun();
  Seconds(0.3f);
  auto* body = BearObject().GetComponent<engine::Body2D>();
  auto* cam = e.Find("Main Camera")->GetComponent<CameraControl>();
  // Moved off the centre so that its return to the origin after the end can be seen.
  cam->target->transform().SetPosition({3, 3, 0});
  EXPECT_EQ(body->type(), engine::BodyType2D::Kinematic);
  gm->fsm.ChangeState(S::GameOver);
  const engine::Vec3 end = BearObject().transform().position();
  Seconds(0.6f);
  EXPECT_EQ(body->type(), engine::BodyType2D::Kinematic);
  EXPECT_NEAR(glm::length(BearObject().transform().position() - end), 0, 1e-5);  // no longer circling
  EXPECT_TRUE(BearObject().GetComponentInChildren<engine::Animation>(true)->IsPlaying("SadFace"));
  EXPECT_NEAR(glm::length(cam->target->transform().position()), 0, 1e-6);
  // This makes 1.0 s since the end, past the 0.75 s at which the body becomes dynamic; the checks
  // above were made at 0.6 s.
  Seconds(0.4f);
  EXPECT_TRUE(body->isDynamic());
  Seconds(1);
  const float fallen = end.y - BearObject().transform().position().y;
  EXPECT_GT(fallen, 2);
  // The waits add up to 0.6 + 0.4 + 1 + 1.2 = 3.2 s.
  Seconds(1.2f);  // past 3 s
  EXPECT_EQ(body->type(), engine::BodyType2D::Static);
  const engine::Vec3 frozen = BearObject().transform().position();
  Seconds(1);
  EXPECT_NEAR(glm::length(BearObject().transform().position() - frozen), 0, 1e-5);
}

}  // namespace
}  // namespace moxel::testing
