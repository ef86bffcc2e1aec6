/*
 * Checks how a run begins and how it is paused and resumed. Until the first valid tap the manager
 * stays in Init with the clock at 0; a pause stops the clock again, and a tap on the pause screen
 * starts a countdown of three real seconds before play goes on. Since the game clock stands still
 * in these phases, the waits count frames of the engine and not scaled time. The later tests let a
 * speed-up or the end of the run fall into a pause.
 */
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/sound_manager.h"
#include "run_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;
using Speed = GameManager::SpeedManager;

struct StartOfRun : RunFixture {};

TEST_F(StartOfRun, TheFirstValidTapStartsPlayWithTheClockRunning) {
  Boot();
  EXPECT_TRUE(gm->fsm.Is(S::Init));
  EXPECT_FLOAT_EQ(e.time.Scale(), 0);
  StartRun();
  EXPECT_FLOAT_EQ(e.time.Scale(), 1);
  EXPECT_EQ(e.Find("Ready Obj"), nullptr);  // the ready screen and tutorial are gone
  EXPECT_EQ(e.Find("Tutorial Panel"), nullptr);
}

TEST_F(StartOfRun, TapsThatDoNotCount) {
  struct Case {
    const char* what;
    std::function<void(RunHarness&)> act;
  };
  const Case cases[] = {
      {"a tap on a button", [](RunHarness& f) {
         // Waits for the ready screen to settle first, so that the button is the only reason the
         // tap does not count.
         f.Seconds(1.5f);
         f.Tap("ShowTutorial Button");
       }},
      {"a tap while the ready screen slides in", [](RunHarness& f) {
         // Three frames are a twentieth of a second, well before the 1.5 seconds StartRun allows
         // for the slide.
         f.Frames(3);
         f.TapAt({540, 1500});
       }},
      {"a tap with the tutorial open", [](RunHarness& f) {
         f.Seconds(1.5f);
         f.Tap("ShowTutorial Button");
         f.Seconds(1);
         f.TapAt({540, 1750});
       }},
  };
  for (const Case& c : cases) {
    RunHarness f;
    f.Boot();
    c.act(f);
    EXPECT_TRUE(f.gm->fsm.Is(S::Init)) << c.what;
  }
}

TEST_F(StartOfRun, NewcomersGetTheTutorialButtonAtOnceRegularsAfterADelay) {
  // 0 and 4 finished runs stand for newcomers and regulars. After one second the newcomer's button
  // is already above -600 while the regular's is still below -1150; after 2.5 seconds both rest
  // near -520.
  for (int runs : {0, 4}) {
    RunHarness f;
    f.Boot([runs](engine::Store& s) { s.Write("GameOver01", runs); });
    f.Seconds(1.f);
    const float y = f.e.Find("ShowTutorial Button")->transform().localPosition().y;
    if (runs < 4) EXPECT_GT(y, -600) << runs;
    else EXPECT_LT(y, -1150) << runs;
    f.Seconds(1.5f);
    EXPECT_NEAR(f.e.Find("ShowTutorial Button")->transform().localPosition().y, -520, 5) << runs;
  }
}

struct Pausing : RunFixture {};

TEST_F(Pausing, PauseAndTheThreeTwoOneResumeInRealSeconds) {
  Boot();
  StartRun();
  Tap("PauseButton");
  EXPECT_TRUE(gm->fsm.Is(S::Pause));
  EXPECT_FLOAT_EQ(e.time.Scale(), 0);
  EXPECT_TRUE(e.Find("Pause Obj")->activeInHierarchy());
  Tap("Pause Obj");
  auto* text = e.Find("Pause Text")->GetComponent<engine::Text>();
  EXPECT_EQ(text->text(), "3");
  EXPECT_FALSE(e.Find("Pause Obj")->GetComponent<engine::Image>()->raycastTarget());
  // If this tap started a second countdown, the digits and the moment of resuming checked below
  // would be off.
  Tap("Pause Obj");  // ignored during the countdown: no second sequence
  Seconds(1);
  EXPECT_EQ(text->text(), "2");
  Seconds(1);
  EXPECT_EQ(text->text(), "1");
  EXPECT_TRUE(gm->fsm.Is(S::Pause));
  // A little over a second, so that the last step falls surely inside the wait.
  Seconds(1.05f);
  EXPECT_TRUE(gm->fsm.Is(S::Play));
  EXPECT_FLOAT_EQ(e.time.Scale(), 1);
  EXPECT_EQ(text->text(), "||");
}

TEST_F(Pausing, TheAppGoingAwayPausesOnlyInPlay) {
  Boot();
  e.NotifyAppPause(true);
  EXPECT_TRUE(gm->fsm.Is(S::Init));
  StartRun();
  e.NotifyAppPause(true);
  // Coming back does not resume the run: the player has to tap the pause screen.
  e.NotifyAppPause(false);
  EXPECT_TRUE(gm->fsm.Is(S::Pause));
}

TEST_F(Pausing, MutedMusicStaysSilentAcrossAPause) {
  Boot([](engine::Store& s) { s.Write("MusicMute", 1); });
  StartRun();
  auto* music = gm->sound->music();
  EXPECT_FLOAT_EQ(music->volume(), 0);
  Tap("PauseButton");
  EXPECT_FLOAT_EQ(music->volume(), 0);
  Tap("Pause Obj");
  Seconds(3.1f);
  EXPECT_FLOAT_EQ(music->volume(), 0);
}

TEST_F(Pausing, APauseDuringASpeedUpFreezesTheClockAndTheBlendGoesOnAfterTheCountdown) {
  Boot();
  StartRun();
  Score(20);
  Frames(3);
  ASSERT_TRUE(gm->speedManager.Is(Speed::IncreaseSpeed));
  Tap("PauseButton");
  // The clock value the blend had reached, kept by the manager to be restored after the countdown.
  const float paused = gm->timescaleBeforePause;
  ASSERT_GT(paused, 1);
  Seconds(6);
  EXPECT_TRUE(gm->fsm.Is(S::Pause));
  EXPECT_FLOAT_EQ(e.time.Scale(), 0);
  EXPECT_TRUE(gm->speedManager.Is(Speed::IncreaseSpeed));
  Tap("Pause Obj");
  // The tap's 2 frames and these 174 make 176, just short of the countdown's 180; the next 12 pass
  // it.
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(e.time.Scale(), 0);
  Seconds(0.2f);
  ASSERT_TRUE(gm->fsm.Is(S::Play));
  EXPECT_GE(e.time.Scale(), paused);
  for (int i = 0; i < 600 && !gm->speedManager.Is(Speed::Default); ++i) Frames(1);
  EXPECT_FLOAT_EQ(e.time.Scale(), 1.1f);
}

TEST_F(Pausing, ARunThatEndsDuringTheCountdownStaysOverAndIsCountedOnce) {
  Boot([](engine::Store& s) { s.Write("GameOverCount", 4); });
  StartRun();
  Score(3);
  Tap("PauseButton");
  Tap("Pause Obj");
  Seconds(1);
  EndRun();
  // Together with the second before, this runs past the countdown's end, where a resume would have
  // put the run back into Play.
  Seconds(2.5f);
  EXPECT_TRUE(gm->fsm.Is(S::GameOver));
  EndRun();  // the mini-game's next contact asks again
  Frames(2);
  int overs = 0;
  // The speed manager changes state too, so only events of the "fsm" driver are counted.
  for (auto& j : Events("state"))
    if (j["driver"] == "fsm" && j["to"] == "GameOver") ++overs;
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(Read("GameOverCount"), 5);
  EXPECT_EQ(Read("GameOver01"), 1);
  EXPECT_EQ(Read("TotalScore"), 3);
}

}  // namespace
}  // namespace moxel::testing
