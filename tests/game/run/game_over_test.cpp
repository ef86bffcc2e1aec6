#include <climits>

#include "game/services/p_services.h"
#include "run_fixture.h"

namespace moxel::testing {
namespace {

struct GameOverStore : RunFixture {};

// What entering GameOver writes, for a zero score, a score equal to the best and a new record.
TEST_F(GameOverStore, SettlesTheRunFromTheValuesReadAtCreation) {
  struct Case {
    const char* what;
    int best, score;
    int wantBest;
  };
  const Case cases[] = {{"zero score", 7, 0, 7}, {"equal to the best", 7, 7, 7}, {"new record", 7, 9, 9}};
  for (const Case& c : cases) {
    RunHarness f;
    f.Boot([&](engine::Store& s) {
      s.Write("BestScore01", c.best);
      s.Write("TotalScore", 100);
      s.Write("CreditCount", 40);
      s.Write("GameOverCount", 5);
      s.Write("GameOver01", 2);
    });
    f.StartRun();
    f.Score(c.score);
    f.EndRun();
    EXPECT_EQ(f.Read("BestScore01"), c.wantBest) << c.what;
    EXPECT_EQ(f.Read("TotalScore"), 100 + c.score) << c.what;
    EXPECT_EQ(f.Read("CreditCount"), 40 + c.score) << c.what;
    EXPECT_EQ(f.Read("GameOverCount"), 6) << c.what;
    EXPECT_EQ(f.Read("GameOver01"), 3) << c.what;
    EXPECT_EQ(f.gm->tempCreditCount, 40 + c.score) << c.what;
    EXPECT_EQ(f.gm->services()->gamesCounter, 1) << c.what;
    // The fields still hold the creation values; the count brings them up on screen.
    EXPECT_EQ(f.gm->totalScore, 100) << c.what;
  }
}

// Stored values at the 32-bit limit stay there: no wrap to a negative balance, and no "first
// launch" after the run counter overflows.
TEST_F(GameOverStore, ValuesAtTheLimitSaturate) {
  RunHarness f;
  f.Boot([](engine::Store& s) {
    s.Write("TotalScore", INT32_MAX);
    s.Write("CreditCount", INT32_MAX - 2);
    s.Write("GameOverCount", INT32_MAX);
    s.Write("GameOver01", INT32_MAX);
  });
  f.StartRun();
  f.Score(5);
  f.EndRun();
  EXPECT_EQ(f.Read("TotalScore"), INT32_MAX);
  EXPECT_EQ(f.Read("CreditCount"), INT32_MAX);
  EXPECT_EQ(f.Read("GameOverCount"), INT32_MAX);
  EXPECT_EQ(f.Read("GameOver01"), INT32_MAX);
  f.FinishCount();
  EXPECT_EQ(f.gm->totalScore, INT32_MAX);
  EXPECT_EQ(f.gm->creditCount, INT32_MAX);
}

TEST_F(GameOverStore, TheThousandthRunUnlocksItsAchievementEveryTime) {
  Boot([](engine::Store& s) { s.Write("GameOverCount", 999); });
  StartRun();
  EndRun();
  bool unlocked = false;
  for (auto& j : Events("service"))
    if (j["call"] == "UnlockAchievement" && j.value("name", "") == "achievement_the_1000_attemps") unlocked = true;
  EXPECT_TRUE(unlocked);
}

}  // namespace
}  // namespace moxel::testing
