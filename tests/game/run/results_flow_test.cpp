/*
 * Plays short runs to their end and checks what follows: the count into best score, total and
 * credits, the sounds it makes, the ways out of the results and the screenshot frame. Seeds and
 * replacement systems go in before the game scene loads. After that a test usually calls EndWith
 * and then either FinishCount or a fixed wait. Results are read from three places: the manager's
 * public fields, the store, and the trace events the harness records.
 */
#include "engine/platform/ads.h"
#include "engine/services_local/local_ads.h"
#include "engine/ui/text.h"
#include "game/flow/transition_screen.h"
#include "run_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

// Show calls done before it returns, so a reward is already handled when the button call comes
// back and no frames need to run in between. It is ready for the one placement name
// "rewardedVideo".
class FakeRewardNetwork : public engine::RewardNetwork {
 public:
  // Read at each Show, so a test can switch from a finished to a skipped video halfway.
  ShowResult result = ShowResult::Finished;
  int shows = 0;
  bool IsInitialized() const override { return true; }
  void Initialize(const std::string&, bool) override {}
  bool IsReady(const std::string& placement) const override { return placement == "rewardedVideo"; }
  void Show(const std::string&, std::function<void(ShowResult)> done) override {
    ++shows;
    done(result);
  }
};

struct ResultsCount : RunFixture {};

TEST_F(ResultsCount, ARecordClimbsFromTheOldBestWithOneEffectAndNoJingleWhenTheBestWasZero) {
  Boot();
  EndWith(5);
  FinishCount();
  // The store starts empty, so best, total and credits all rise from 0 by the run's 5 points.
  EXPECT_EQ(gm->bestScore01, 5);
  EXPECT_EQ(gm->totalScore, 5);
  EXPECT_EQ(gm->creditCount, 5);
  EXPECT_EQ(TimesPlayed("yay"), 1);
  EXPECT_EQ(TimesPlayed("scoreCount"), 2);  // five steps a frame apart: a tick every third frame
  EXPECT_FALSE(Played("resultSound"));
  EXPECT_NE(e.Find("Confetti"), nullptr);
  EXPECT_EQ(e.Find("InGame Score Text")->GetComponent<engine::Text>()->text(), "5");
}

TEST_F(ResultsCount, TheJingleIsChosenByTheScoreWhenNoRecordFalls) {
  struct Case {
    int best, score;
  };
  // resultSound[0] up to 48 after the first step, [1] for 49..98, [2] from 99.
  for (Case c : {Case{60, 10}, Case{80, 60}, Case{150, 120}}) {
    // Each case gets its own harness, because the sound counts cover everything recorded since
    // Boot and the best score must come from this case's seed. The fixture's own engine stays
    // unbooted here.
    RunHarness f;
    f.Boot([&](engine::Store& s) { s.Write("BestScore01", c.best); });
    f.EndWith(c.score);
    f.FinishCount();
    // The scores 10, 60 and 120 fall one in each range, and each best lies above its score so that
    // no record replaces the jingle. All three jingles are traced under the same clip name.
    EXPECT_EQ(f.TimesPlayed("resultSound"), 1) << c.score;
    EXPECT_FALSE(f.Played("yay"));
    EXPECT_EQ(f.gm->bestScore01, c.best);
  }
}

TEST_F(ResultsCount, AZeroRunLaughsAndFlashes) {
  Boot();
  EndWith(0);
  FinishCount();
  EXPECT_TRUE(Played("notEnoughCredits"));
  EXPECT_TRUE(Played("babyLaughs"));
  EXPECT_FALSE(Played("scoreCount"));
  auto* t = e.Find("InGame Score Text")->GetComponent<engine::Text>();
  // The colour is taken once the count is over and compared 16 frames later (0.26 * 60 + 0.5, cut
  // to a whole number), which must catch the flash in its other colour.
  const engine::Color before = t->color();
  Seconds(0.26f);
  EXPECT_NE(t->color(), before);
}

TEST_F(ResultsCount, NeitherTheCountNorAZeroRunDependsOnTheBannerCoveringTheScore) {
  struct Case {
    bool banner;   // the results' banner strip shows over the top of the screen
    float scoreY;  // the in-game score: under the strip (500) or laid out below it
    int score;
  };
  // Zero takes a different path from a counted score, so both are tried with the score under the
  // strip, below it, and with no ads added by the test.
  const Case cases[] = {{true, 500, 0}, {true, 500, 7},  {true, 380, 0},
                        {true, 380, 7}, {false, 500, 0}, {false, 500, 7}};
  for (const Case& c : cases) {
    RunHarness f;
    engine::AdsSdk* ads = nullptr;
    // Added before Boot so that the ads are there when the scene is built and started. The engine
    // owns the system; ads only points to it and stays null in the cases without a banner.
    if (c.banner) ads = &f.e.AddSystemAs<engine::AdsSdk>(std::make_unique<engine::LocalAds>(f.e));
    f.Boot();
    f.e.Find("InGame Score Text")->transform().SetLocalPosition({0, c.scoreY, 0});
    f.EndWith(c.score);
    f.FinishCount();
    const std::string label = (c.banner ? "banner, score at " : "no banner, score at ") +
                              std::to_string(static_cast<int>(c.scoreY)) + ", " + std::to_string(c.score);
    if (ads) {
      EXPECT_TRUE(ads->BannerVisible()) << label;
    }
    EXPECT_EQ(f.Read("TotalScore"), c.score) << label;
    EXPECT_EQ(f.gm->totalScore, c.score) << label;
    // Rounds up to whole groups of three: 7 points give (7 + 2) / 3 = 3 ticks, and 0 points give 2
    // / 3 = 0, which also covers the silent zero run.
    EXPECT_EQ(f.TimesPlayed("scoreCount"), (c.score + 2) / 3) << label;  // a tick every third step
    EXPECT_EQ(f.Played("babyLaughs"), c.score == 0) << label;
    EXPECT_EQ(f.e.Find("InGame Score Text")->GetComponent<engine::Text>()->text(), std::to_string(c.score))
        << label;
  }
}

TEST_F(ResultsCount, AWatchedVideoPaysTwentyFiveOnceIntoTheStore) {
  auto& net = e.AddSystemAs<engine::RewardNetwork>(std::make_unique<FakeRewardNetwork>());
  Boot([](engine::Store& s) { s.Write("CreditCount", 10); });
  EndWith(4);
  FinishCount();
  EXPECT_TRUE(gm->showVideoRewardButton);
  // Two presses with no frame between them, so the second comes before the manager has had a frame
  // to withdraw the button.
  gm->GUI_VideoReward(*e.Find("VideoReward Button"));
  gm->GUI_VideoReward(*e.Find("VideoReward Button"));
  EXPECT_EQ(net.shows, 2);
  // Both presses write the same sum, 14 + 25 = 39, so the second overwrites the first and does not
  // add to it.
  EXPECT_EQ(Read("CreditCount"), 10 + 4 + 25);  // always tempCreditCount + 25
  Seconds(0.3f);
  EXPECT_EQ(gm->creditCount, 14 + 50);  // the shown balance rises by each effect
  EXPECT_FALSE(gm->showVideoRewardButton);
  net.result = engine::RewardNetwork::ShowResult::Skipped;
  // A marker value: any payment for the skipped video would replace the 1.
  e.store.Write("CreditCount", 1);
  gm->GUI_VideoReward(*e.Find("VideoReward Button"));
  EXPECT_EQ(Read("CreditCount"), 1);
}

struct Leaving : RunFixture {};

TEST_F(Leaving, RestartReloadsTheSceneWithItsFlagsAndOnlyTheFirstPressCounts) {
  // Seeded to 1 so that the later check for 0 proves the restart cleared the flag.
  Boot([](engine::Store& s) { s.Write("PreviousSceneIsMenu", 1); });
  EndWith(0);
  Seconds(1);
  Tap("Restart Button");
  // Each Tap runs two frames, so the restart has already been taken up when this press arrives,
  // but its load has not yet happened.
  Tap("Menu Button");  // ignored: a load is pending
  EXPECT_TRUE(gm->isLoadingLevel);
  EXPECT_FALSE(gm->isLoadingMenu);
  EXPECT_EQ(Read("PreviousSceneIsGame"), 1);
  EXPECT_EQ(Read("PreviousSceneIsMenu"), 0);
  auto* curtain = e.Find("Persistent_Obj")->GetComponent<TransitionScreen>();
  EXPECT_TRUE(curtain->fsm.Is(TransitionScreen::States::TransitionStart));
  // Boot has recorded scene events of its own, so the test looks for exactly one more and not for
  // a total.
  const size_t scenesBefore = Events("scene").size();
  Seconds(1);
  ASSERT_EQ(Events("scene").size(), scenesBefore + 1);
  EXPECT_EQ(Events("scene").back()["name"], "Game_01");
  // Frames has looked gm up again after the reload, so this is the new scene's manager, back in
  // its first state. The curtain pointer is kept from before, as it belongs to the persistent
  // object.
  EXPECT_TRUE(gm->fsm.Is(S::Init));
  EXPECT_TRUE(curtain->fsm.Is(TransitionScreen::States::TransitionEnd));
}

TEST_F(Leaving, TheMenuButtonHidesTheBannerAndLoadsTheMenu) {
  Boot();
  EndWith(2);
  Seconds(1);
  Tap("Menu Button");
  EXPECT_TRUE(gm->isLoadingMenu);
  bool hidden = false;
  for (auto& j : Events("service")) hidden |= j["call"] == "HideBanner";
  EXPECT_TRUE(hidden);
  Seconds(1);
  // The harness registers Menu as an empty scene without a "_Master", so Frames could not refresh
  // gm: don't use it past this point.
  EXPECT_EQ(e.scenes.ActiveName(), "Menu");
}

TEST_F(Leaving, RandomModeRestartsIntoAnotherGame) {
  Boot([](engine::Store& s) { s.Write("PlayRandomLevel", 1); });
  EndWith(1);
  Seconds(1);
  Tap("Restart Button");
  Seconds(1);
  // The harness registers just two game scenes, so the only other game that can be picked is
  // Game_02.
  EXPECT_EQ(e.scenes.ActiveName(), "Game_02");
}

struct Sharing : RunFixture {};

TEST_F(Sharing, TheFrameOpensClosesAndBlocksTheResultsButtons) {
  Boot();
  EndWith(3);
  Seconds(1);
  engine::GameObject* frame = e.Find("Screenshot_Frame");
  gm->GUI_ShareScore(*e.Find("ShareScore Button"));
  EXPECT_TRUE(gm->showScreenshot);
  Frames(2);
  // Called on the manager directly, so the refusal comes from its own state and not from where the
  // frame lies on the screen.
  gm->GUI_ButtonAction(*frame);  // still growing: nothing shared
  EXPECT_TRUE(Events("share").empty());
  Seconds(1);
  EXPECT_FLOAT_EQ(frame->transform().localScale().x, 1);
  EXPECT_TRUE(e.Find("HideScreenshotArea")->activeSelf());
  // A tap might simply hit the open picture; the direct call tests that the manager itself refuses
  // the restart.
  gm->GUI_RestartLevel(*e.Find("Restart Button"));  // ignored while the picture is open
  EXPECT_FALSE(gm->isLoadingLevel);
  gm->GUI_ButtonAction(*frame);
  ASSERT_EQ(Events("share").size(), 1u);
  gm->GUI_ButtonAction(*e.Find("HideScreenshotArea"));
  EXPECT_FALSE(gm->showScreenshot);
  Seconds(1);
  EXPECT_FLOAT_EQ(frame->transform().localScale().x, 0);
}

TEST_F(Sharing, APictureIsTakenOnceAndItsCameraIsGone) {
  Boot();
  StartRun();
  gm->MakeScreenshot();
  // One frame is enough for the picture to be taken and its camera to be removed.
  Frames(1);
  EXPECT_EQ(gm->screenshot.width(), 512);
  EXPECT_EQ(e.Find("ScreenshotCamera"), nullptr);
  gm->MakeScreenshot();  // does nothing now
  EXPECT_EQ(gm->screenshot.width(), 512);
}

}  // namespace
}  // namespace moxel::testing
