/*
 * Scores points during a run and follows the speed-up that every twentieth point starts: the game
 * clock, the physics step and the music's pitch. The speed manager blends over many frames, so the
 * tests add points, run a frame for it to notice, and then wait for it to return to Default. They
 * also cover a target missed during a blend, muted effects and the way back to normal speed.
 */
#include "engine/audio/audio_source.h"
#include "game/flow/sound_manager.h"
#include "run_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;
using Speed = GameManager::SpeedManager;

struct SpeedUps : RunFixture {
  // The score must end exactly on the target, so only the missing points are added: from 20 to 40
  // that is 20. The wait is capped at 600 frames, and callers check the state themselves.
  void ReachAndSettle(int score) {
    Score(score - gm->currentScore);
    Frames(1);
    EXPECT_TRUE(gm->speedManager.Is(Speed::IncreaseSpeed)) << score;
    for (int i = 0; i < 600 && !gm->speedManager.Is(Speed::Default); ++i) Frames(1);
  }
};

TEST_F(SpeedUps, EveryTwentyPointsRaiseClockPhysicsAndPitch) {
  Boot();
  StartRun();
  Score(19);
  Frames(5);
  EXPECT_FLOAT_EQ(e.time.Scale(), 1);
  struct Step {
    int score;
    float clock;
  };
  float lastPitch = 1;
  for (Step s : {Step{20, 1.1f}, Step{40, 1.2f}, Step{60, 1.3f}}) {
    ReachAndSettle(s.score);
    EXPECT_TRUE(gm->speedManager.Is(Speed::Default)) << s.score;
    EXPECT_FLOAT_EQ(e.time.Scale(), s.clock) << s.score;
    // The music snaps onto the target, which builds on the bear's (lagging) pitch plus 0.022.
    EXPECT_FLOAT_EQ(gm->sound->music()->pitch(), gm->audioPitch) << s.score;
    EXPECT_NEAR(gm->audioPitch - lastPitch, 0.022f, 0.008f) << s.score;
    lastPitch = gm->audioPitch;
    EXPECT_NEAR(e.time.PhysicsStep(), gm->defaultFixedTimeScale * s.clock, 0.002f) << s.score;
    EXPECT_EQ(gm->scoreIncreaseTarget, s.score + 20);
  }
  EXPECT_LT(gm->sound->bear()->pitch(), gm->audioPitch);  // never snapped
}

TEST_F(SpeedUps, ATargetPassedDuringABlendNeverTriggers) {
  Boot();
  StartRun();
  Score(20);
  Frames(1);
  ASSERT_TRUE(gm->speedManager.Is(Speed::IncreaseSpeed));
  // The score stands at 40 for a single frame, inside the blend, and is 41 from then on. The
  // target stays at 40 because a score beyond it does not start a speed-up.
  Score(20);  // 40 while still blending
  Frames(1);
  Score(1);
  for (int i = 0; i < 600; ++i) Frames(1);
  EXPECT_EQ(gm->scoreIncreaseTarget, 40);
  EXPECT_FLOAT_EQ(e.time.Scale(), 1.1f);
  Score(40);  // 81: no further speed-up in this run
  Frames(60);
  EXPECT_FLOAT_EQ(e.time.Scale(), 1.1f);
}

TEST_F(SpeedUps, TheWarningShowsSilentlyWhenEffectsAreMuted) {
  Boot([](engine::Store& s) { s.Write("AudioMute", 1); });
  StartRun();
  Score(20);
  Frames(1);
  engine::GameObject* w = e.Find("SpeedUpWarning Obj");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->activeSelf());
  EXPECT_TRUE(w->GetComponent<engine::AudioSource>()->mute());
}

TEST_F(SpeedUps, GameOverBringsTheClockBackAtOnce) {
  Boot();
  StartRun();
  ReachAndSettle(20);
  EndRun();
  Frames(1);
  EXPECT_FLOAT_EQ(e.time.Scale(), 1);
  EXPECT_TRUE(gm->speedManager.Is(Speed::BackToNormalSpeed));
  // The clock is back after one frame but the pitch glides, so it gets up to 600 frames to land on
  // exactly 1.
  for (int i = 0; i < 600 && gm->sound->music()->pitch() != 1.f; ++i) Frames(1);
  EXPECT_FLOAT_EQ(gm->sound->music()->pitch(), 1.f);
}

TEST_F(SpeedUps, PointsPopTheScoreAndPlayTheirSound) {
  Boot();
  StartRun();
  Score(3);
  Frames(1);
  EXPECT_EQ(gm->currentScore, 3);
  EXPECT_EQ(TimesPlayed("point"), 3);
}

}  // namespace
}  // namespace moxel::testing
