/*
 * Tests PServices, the component that signs in, reports scores and achievements, and decides when
 * the menu shows an interstitial. Most tests put fake ad and game services into an engine, seed
 * the store, boot one scene under a chosen name and call PServices directly. The scene's name
 * matters, as LeaderboardInit picks the leaderboard and the master achievement by it. The last
 * test uses the local ads in place of the fake, to run the interstitial rule over several menu
 * visits.
 */
#include "game/services/p_services.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/ads.h"
#include "engine/platform/game_service.h"
#include "engine/services_local/local_ads.h"
#include "game/config/game_config.h"
#include "game/content/game_content/game_content.h"
#include "game/services/gpgs_ids.h"
#include "game/support/headless_game.h"

namespace moxel {
namespace {

// Counts calls and keeps flags, with no behaviour of its own.
class FakeAds : public engine::AdsSdk {
 public:
  // Set by the test alone: showing or destroying an interstitial does not clear it, unlike with
  // the local ads.
  bool loaded = false;
  int shown = 0, loads = 0, destroys = 0;
  void CreateBanner(const std::string&, engine::BannerSize, engine::BannerPosition) override {}
  void LoadBanner() override {}
  void ShowBanner() override { banner = true; }
  void HideBanner() override { banner = false; }
  bool BannerVisible() const override { return banner; }
  void CreateInterstitial(const std::string&) override {}
  void LoadInterstitial() override { ++loads; }
  bool InterstitialLoaded() const override { return loaded; }
  void ShowInterstitial() override { ++shown; }
  void DestroyInterstitial() override { ++destroys; }
  void LoadRewardedVideo(const std::string&) override {}
  bool RewardedVideoLoaded() const override { return false; }
  void ShowRewardedVideo() override {}
  bool banner = false;
};

// Signs in at once and records reports in the order they arrive. The callbacks given to
// ReportScore and ReportProgress are not called.
class FakeGameService : public engine::GameService {
 public:
  // Stored as leaderboard id and then score, the reverse of ReportScore's arguments.
  std::vector<std::pair<std::string, int64_t>> scores;
  std::vector<std::string> achievements;
  void Activate() override {}
  void Authenticate(std::function<void(bool)> cb) override { cb(true); }
  bool Authenticated() const override { return true; }
  void ReportScore(int64_t s, const std::string& id, std::function<void(bool)>) override { scores.emplace_back(id, s); }
  void ReportProgress(const std::string& id, double, std::function<void(bool)>) override { achievements.push_back(id); }
  void ShowLeaderboard(const std::string&) override {}
  void ShowAllLeaderboards() override {}
  void ShowAchievements() override {}
};

struct Services : ::testing::Test {
  engine::Engine e;
  FakeAds* ads = nullptr;
  FakeGameService* gs = nullptr;
  PServices* p = nullptr;
  // Content and configuration load first, and both fakes are in place before BootIn creates
  // PServices. The engine owns the fakes; ads and gs only point to them.
  void SetUp() override {
    std::string error;
    InstallGameContent(e, testing::SharedClipLibrary());
    ASSERT_TRUE(GameConfig::Of(e).Load(GameConfig::DefaultPath(), &error)) << error;
    ads = &e.AddSystemAs<engine::AdsSdk>(std::make_unique<FakeAds>());
    ads->loaded = true;
    gs = &e.AddSystemAs<engine::GameService>(std::make_unique<FakeGameService>());
  }
  // The scene is registered as build index 0 whatever its name, so a test can pretend to start in
  // any game. The object is marked persistent so that p stays valid when a test loads another
  // scene. Seed the store before calling this.
  void BootIn(const std::string& scene) {
    e.scenes.Register(0, scene, [](engine::Engine& en) {
      auto& keep = en.CreateObject("Persistent_Obj");
      keep.AddComponent<PServices>();
      en.MarkPersistent(keep);
    });
    e.Boot(0);
    e.RunFrame(1.f / 60);
    p = e.Find("Persistent_Obj")->GetComponent<PServices>();
  }
};

TEST_F(Services, StartUpSignsInAndLeavesTheBannerHidden) {
  BootIn("Startup");
  EXPECT_TRUE(p->connectedToOnlineServices);
  EXPECT_FALSE(ads->banner);
  EXPECT_EQ(p->gamesCounter, 0);
  EXPECT_EQ(GPGSIds::Of(e).leaderboard_total_score.size(), 18u);
}

TEST_F(Services, SevenRunsShowNothingTheEighthShowsIfLoaded) {
  BootIn("Menu");
  p->gamesCounter = 7;
  p->MenuAdLoader();
  EXPECT_EQ(ads->shown, 0);
  EXPECT_EQ(p->gamesCounter, 7);
  p->gamesCounter = 8;
  p->MenuAdLoader();
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(p->gamesCounter, 0);
  // After a showing, the flag asks for a new interstitial to be loaded later; in the case below
  // the load happens at once and the flag ends up false.
  EXPECT_TRUE(p->loadNewInterstitial);
  // Not loaded: the runs are spent on a reload instead.
  ads->loaded = false;
  p->gamesCounter = 9;
  const int loadsBefore = ads->loads;
  p->MenuAdLoader();
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(p->gamesCounter, 0);
  EXPECT_EQ(ads->loads, loadsBefore + 1);
  EXPECT_FALSE(p->loadNewInterstitial);
}

TEST_F(Services, ScoresReachTheirLeaderboardsOnlyWhenPositiveAndBought) {
  e.store.Write("BestScore01", 12);
  e.store.Write("BestScore02", 0);
  e.store.Write("BestScore03", 40);  // never bought: not reported
  e.store.Write("BestScore05", 7);
  e.store.Write("Level5Unlocked", 1);
  // 12 + 40 + 7, so the total holds the points of the unbought third game as well; it is reported
  // as it stands.
  e.store.Write("TotalScore", 59);
  BootIn("Game_05");
  p->AddScoreToLeaderboard();
  const std::vector<std::pair<std::string, int64_t>> expected = {
      {GPGSIds::Of(e).leaderboard_a_tappy_journey, 12},
      {GPGSIds::Of(e).leaderboard_above_the_clouds, 7},
      {GPGSIds::Of(e).leaderboard_total_score, 59}};
  // The order counts too: the games by number, then the total. The first game needs no unlock
  // flag, and the second is left out for its score of 0.
  EXPECT_EQ(gs->scores, expected);
  p->LeaderboardInit();
  EXPECT_EQ(p->leaderboardId, GPGSIds::Of(e).leaderboard_above_the_clouds);
}

TEST_F(Services, MenuUsesTheTotalLeaderboardAndKeepsTheAchievement) {
  BootIn("Game_03");
  p->LeaderboardInit();
  EXPECT_EQ(p->bestScoreAchivementId, GPGSIds::Of(e).achievement_rocky_stream_master);
  // A later scene that is not a game keeps the master achievement.
  e.scenes.Register(2, "Menu", [](engine::Engine&) {});
  // PServices lives on the persistent object, so p is the same component with the Game_03
  // achievement still set.
  e.LoadSceneNow(2);
  p->LeaderboardInit();
  EXPECT_EQ(p->leaderboardId, GPGSIds::Of(e).leaderboard_total_score);
  EXPECT_EQ(p->bestScoreAchivementId, GPGSIds::Of(e).achievement_rocky_stream_master);
}

TEST_F(Services, HardcoreNeedsEveryBestScoreAtAHundred) {
  // A single score of 99 among 150s must be enough to hold the hardcore achievement back.
  for (int n = 1; n <= 6; ++n) e.store.Write("BestScore0" + std::to_string(n), n == 2 ? 99 : 150);
  BootIn("Game_03");
  p->LeaderboardInit();
  p->ScoreAchivement();
  EXPECT_EQ(gs->achievements, (std::vector<std::string>{GPGSIds::Of(e).achievement_rocky_stream_master}));
  e.store.Write("BestScore02", 100);
  p->ScoreAchivement();
  // Only the last entry is checked, since the second call may report the master achievement again.
  EXPECT_EQ(gs->achievements.back(), GPGSIds::Of(e).achievement_hardcore_gamer);
}

TEST_F(Services, EveryCallIsTracedWithTheConstantsName) {
  std::vector<nlohmann::json> events;
  // Listens before the boot, so the calls made while starting up are recorded as well; the checks
  // look at the last event alone.
  e.trace.AddListener([&](const nlohmann::json& j) {
    if (j["ev"] == "service") events.push_back(j);
  });
  BootIn("Menu");
  p->UnlockAchivement(GPGSIds::Of(e).achievement_first_steps);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["name"], "achievement_first_steps");
  EXPECT_EQ(events.back()["call"], "UnlockAchievement");
}

// The interstitial rule against the local ad stand-in, which forgets an interstitial once it is
// released, as the menu does after every card press.
TEST(InterstitialRule, AMenuVisitAfterEightRunsFromACardShowsOne) {
  engine::Engine e;
  std::string error;
  InstallGameContent(e, testing::SharedClipLibrary());
  ASSERT_TRUE(GameConfig::Of(e).Load(GameConfig::DefaultPath(), &error)) << error;
  auto& ads = e.AddSystemAs<engine::AdsSdk>(std::make_unique<engine::LocalAds>(e));
  e.scenes.Register(0, "Menu", [](engine::Engine& en) {
    auto& keep = en.CreateObject("Persistent_Obj");
    keep.AddComponent<PServices>();
    en.MarkPersistent(keep);
  });
  e.Boot(0);
  auto seconds = [&e](float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) e.RunFrame(1.f / 60);
  };
  seconds(2);
  auto* p = e.Find("Persistent_Obj")->GetComponent<PServices>();
  // The cast holds because the system added above is a LocalAds.
  auto& local = static_cast<engine::LocalAds&>(ads);
  struct Visit {
    int runs;    // finished since the last visit, each started from a card
    bool shows;  // the menu shows an interstitial
    int counterAfter;
  };
  // The counter carries over between visits: 7 runs show nothing and stay counted, so a single run
  // more makes 8 and shows one. A showing sets it back to 0, and 9 runs at once work like 8.
  const Visit visits[] = {{8, true, 0}, {7, false, 7}, {1, true, 0}, {9, true, 0}, {8, true, 0}};
  for (const Visit& v : visits) {
    // A card press: the menu's scene load, then the release of the interstitial.
    p->RefreshInterstitial();
    p->DestroyInterstitial();
    p->gamesCounter += v.runs;
    // Gives the local ads 180 frames to have an interstitial ready again before the menu asks for
    // one.
    seconds(3);
    p->MenuAdLoader();
    EXPECT_EQ(local.InterstitialShowing(), v.shows) << v.runs;
    EXPECT_EQ(p->gamesCounter, v.counterAfter) << v.runs;
    // The second visit expects nothing on the screen, so the first visit's interstitial has to be
    // gone after this second and the next three.
    seconds(1);
  }
}

}  // namespace
}  // namespace moxel
