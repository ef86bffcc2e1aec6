/*
 * Exercises LocalGameService through the rig: scores and achievement progress are reported, then
 * read back directly, after a reopen, or as the rows of its screens. The first two tests share a
 * fixture with a folder per test and a clock set by hand, and reopen by building a second Rig over
 * the same files. The other tests use a bare Rig and open no store themselves. Activate has to
 * come before Authenticate, and both before a report or a screen takes effect. Callbacks run when
 * a frame is stepped, not inside the call.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "services_rig.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using servicestest::Rig;
using servicestest::RigOptions;

// A folder of its own per test, holding the settings store and services.db beside it.
class GameServiceFiles : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(testing::TempDir()) /
             ("services_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The folder name is the same on every run, so leftovers of an interrupted run have to go
    // first: an old score of 70 would beat the 50 a test expects.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // A signed-in service over the store in the folder, its clock reading now.
  std::unique_ptr<Rig> Open() {
    RigOptions o;
    // Reads the fixture's field at each call, so a test moves time by changing now after Open. The
    // rig must not outlive the fixture.
    o.services.gameService.clock = [this] { return now; };
    auto rig = std::make_unique<Rig>(std::move(o));
    std::string error;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns the rig.
    EXPECT_TRUE(rig->e->store.Open((folder / "settings.db").string(), &error)) << error;
    LocalGameService& gs = *rig->services.gameService;
    gs.Activate();
    gs.Authenticate(nullptr);
    return rig;
  }
  // The callback writes to locals by reference, so the frame that delivers it must run before this
  // returns. Two flags tell a callback that never came from one that answered false.
  static void Report(Rig& rig, int64_t score, const std::string& id) {
    bool answered = false, ok = false;
    rig.services.gameService->ReportScore(score, id, [&](bool r) { answered = true, ok = r; });
    rig.Frames(1);
    EXPECT_TRUE(answered && ok) << id << " " << score;
  }

  fs::path folder;
  // Moves only when a test adds to it, which makes unlock times exact: 1700000000 + 100 gives the
  // 1700000100 expected below.
  int64_t now = 1700000000;
};

TEST_F(GameServiceFiles, LeaderboardsKeepTheBestScorePerIdAcrossAReopen) {
  {
    // The inner scope destroys this rig, so the second one can know the scores only from the
    // files.
    auto rig = Open();
    Report(*rig, 50, "board.a");
    // A lower score is still answered with true; it just does not replace the 50.
    Report(*rig, 30, "board.a");
    Report(*rig, 10, "board.b");
    EXPECT_EQ(rig->services.gameService->BestScore("board.a"), 50);
  }
  EXPECT_TRUE(fs::exists(folder / "services.db"));
  auto rig = Open();
  LocalGameService& gs = *rig->services.gameService;
  EXPECT_EQ(gs.BestScore("board.a"), 50);
  EXPECT_EQ(gs.BestScore("board.b"), 10);
  // A board without a score gives nullopt, which stays distinct from a score of 0.
  EXPECT_EQ(gs.BestScore("board.c"), std::nullopt);
  Report(*rig, 70, "board.a");
  EXPECT_EQ(gs.BestScore("board.a"), 70);
  EXPECT_EQ(gs.BestScore("board.b"), 10);
}

TEST_F(GameServiceFiles, AchievementsKeepTheirFirstUnlockTime) {
  {
    auto rig = Open();
    LocalGameService& gs = *rig->services.gameService;
    gs.ReportProgress("ach.x", 40, nullptr);
    EXPECT_EQ(gs.UnlockTime("ach.x"), std::nullopt) << "not complete yet";
    EXPECT_DOUBLE_EQ(gs.Progress("ach.x"), 40);
    // Completion falls at 1700000100. The repeat at 1700000200 and the later 20 must change
    // neither the time nor the progress.
    now += 100;
    gs.ReportProgress("ach.x", 100, nullptr);
    now += 100;
    gs.ReportProgress("ach.x", 100, nullptr);
    gs.ReportProgress("ach.x", 20, nullptr);
    EXPECT_EQ(gs.UnlockTime("ach.x"), 1700000100);
    EXPECT_DOUBLE_EQ(gs.Progress("ach.x"), 100) << "progress never goes back";
  }
  auto rig = Open();
  // The clock now reads 1700001200, so an unlock time taken anew instead of loaded from the file
  // would show.
  now += 1000;
  LocalGameService& gs = *rig->services.gameService;
  gs.ReportProgress("ach.x", 100, nullptr);
  EXPECT_EQ(gs.UnlockTime("ach.x"), 1700000100);
  EXPECT_EQ(gs.UnlockTime("ach.never"), std::nullopt);
}

TEST(LocalGameService, ReportsFailUntilSignedInAndAnswersAtTheNextFrame) {
  Rig rig;
  LocalGameService& gs = *rig.services.gameService;
  std::vector<bool> answers;
  auto record = [&](bool ok) { answers.push_back(ok); };
  gs.ReportScore(10, "board.a", record);
  gs.ReportProgress("ach.x", 100, record);
  gs.Authenticate(record);  // before Activate
  EXPECT_TRUE(answers.empty()) << "answers come from a frame hook";
  rig.Frames(1);
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(gs.BestScore("board.a"), std::nullopt);
  EXPECT_EQ(gs.UnlockTime("ach.x"), std::nullopt);

  // Emptied so that the two answers below are exactly the sign-in and the score. Authenticated()
  // is already true before the frame that delivers the callback.
  answers.clear();
  gs.Activate();
  gs.Authenticate(record);
  EXPECT_TRUE(gs.Authenticated());
  gs.ReportScore(10, "board.a", record);
  rig.Frames(1);
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(gs.BestScore("board.a"), 10);
}

TEST(LocalGameService, ScreensListTheCatalogByNameAndWhatWasReported) {
  Rig rig;
  LocalGameService& gs = *rig.services.gameService;
  gs.SetCatalog({{"board.a", "A Journey"}, {"board.b", "Sleepy"}},
                {{"ach.x", "First Steps"}, {"ach.y", ""}, {"ach.z", "Halfway"}});
  gs.Activate();
  gs.Authenticate(nullptr);
  gs.ReportScore(42, "board.a", nullptr);
  // This identifier is not in the catalog, which tests that its score is still listed.
  gs.ReportScore(7, "board.other", nullptr);
  gs.ReportProgress("ach.x", 100, nullptr);
  gs.ReportProgress("ach.z", 50, nullptr);
  using Rows = std::vector<std::pair<std::string, std::string>>;

  gs.ShowAllLeaderboards();
  EXPECT_EQ(gs.Showing(), LocalGameService::ScreenKind::AllLeaderboards);
  // Catalog boards come first under their names, with a dash where nothing was reported; the extra
  // board follows under its identifier.
  EXPECT_EQ(gs.ScreenRows(), (Rows{{"A Journey", "42"}, {"Sleepy", "-"}, {"board.other", "7"}}));
  rig.Frames(1);
  ASSERT_TRUE(rig.TapNamed("Service Close Button"));
  EXPECT_EQ(gs.Showing(), LocalGameService::ScreenKind::None);
  EXPECT_FALSE(rig.PointOf("Service Close Button")) << "its button goes with the screen";

  gs.ShowLeaderboard("board.b");
  EXPECT_EQ(gs.Showing(), LocalGameService::ScreenKind::Leaderboard);
  EXPECT_EQ(gs.ScreenRows(), (Rows{{"Your best", "-"}, {"Your rank", "-"}}));
  rig.Frames(1);
  ASSERT_TRUE(rig.TapNamed("Service Close Button"));

  gs.ShowAchievements();
  const Rows rows = gs.ScreenRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].first, "First Steps");
  // rfind with position 0 tests for a prefix. Only the prefix is compared, since this rig sets no
  // clock of its own and the rest of the text is not fixed.
  EXPECT_EQ(rows[0].second.rfind("Unlocked ", 0), 0u) << rows[0].second;
  EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"ach.y", "Locked"})) << "no name: the identifier";
  EXPECT_EQ(rows[2], (std::pair<std::string, std::string>{"Halfway", "50%"}));
}

TEST(LocalGameService, ScreensNeedASignIn) {
  Rig rig;
  LocalGameService& gs = *rig.services.gameService;
  gs.ShowAllLeaderboards();
  gs.ShowLeaderboard("board.a");
  gs.ShowAchievements();
  rig.Frames(1);
  EXPECT_EQ(gs.Showing(), LocalGameService::ScreenKind::None);
  // A refused screen must not pause the app either, as no close would follow to resume it.
  EXPECT_TRUE(rig.ear->pauses.empty());
}

}  // namespace
}  // namespace engine
