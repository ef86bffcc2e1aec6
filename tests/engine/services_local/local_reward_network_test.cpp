/*
 * Drives LocalRewardNetwork by stepping frames: Initialize starts a load, a loaded video is shown,
 * and the outcome arrives in a callback. A load ends between 0.5 and 1.1 seconds after it starts,
 * and a video runs for about 5 seconds unless its close button ends it. The fixture collects
 * outcomes in a list, so tests check how often a callback ran as well as what it said.
 */
#include <gtest/gtest.h>

#include "services_rig.h"

namespace engine {
namespace {

using Result = RewardNetwork::ShowResult;
using servicestest::Rig;

class RewardNetworkTest : public testing::Test {
 protected:
  void SetUp() override { net = rig.services.rewardNetwork; }
  // Serves the first video and later ones: Initialize runs once, and after a show the wait alone
  // covers the reload. A failed ASSERT in here leaves only this helper, not the calling test.
  void Ready() {
    if (!net->IsInitialized()) net->Initialize("game", false);
    rig.Seconds(1.1f);
    ASSERT_TRUE(net->IsReady("rewardedVideo"));
  }
  // Shows a video whose results land in results.
  void Show() {
    net->Show("rewardedVideo", [this](Result r) { results.push_back(r); });
  }
  Rig rig;
  LocalRewardNetwork* net = nullptr;
  std::vector<Result> results;
};

TEST_F(RewardNetworkTest, InitializeStartsALoad) {
  EXPECT_FALSE(net->IsInitialized());
  EXPECT_FALSE(net->IsReady("rewardedVideo"));
  net->Initialize("game", false);
  EXPECT_TRUE(net->IsInitialized());
  rig.Seconds(0.5f);
  EXPECT_FALSE(net->IsReady("rewardedVideo"));
  // 0.5 + 0.6 makes 1.1 seconds since Initialize.
  rig.Seconds(0.6f);
  EXPECT_TRUE(net->IsReady("rewardedVideo"));
}

// Only a video watched to the end pays; either way the callback runs once, and the next video
// loads after the show.
TEST_F(RewardNetworkTest, ReportsFinishedOrSkippedOnceAndReloads) {
  struct Case {
    const char* what;
    std::function<void()> watch;
    Result want;
  };
  // The cases run on one rig, so each also depends on the reload started by the case before it.
  const Case cases[] = {
      {"watched to the end", [&] { rig.Seconds(5.1f); }, Result::Finished},
      {"closed early",
       [&] {
         rig.Seconds(2);
         ASSERT_TRUE(rig.TapNamed("Video Close Button"));
       },
       Result::Skipped},
      {"closed at once",
       [&] {
         rig.Frames(1);
         ASSERT_TRUE(rig.TapNamed("Video Close Button"));
       },
       Result::Skipped},
  };
  for (const Case& c : cases) {
    results.clear();
    Ready();
    Show();
    EXPECT_TRUE(net->Showing()) << c.what;
    EXPECT_FALSE(net->IsReady("rewardedVideo")) << c.what;
    c.watch();
    EXPECT_FALSE(net->Showing()) << c.what;
    // Time for a wrong second callback to turn up. Together with the 0.6 below it makes 1.1
    // seconds, enough for the reload.
    rig.Seconds(0.5f);
    ASSERT_EQ(results.size(), 1u) << c.what;
    EXPECT_EQ(results[0], c.want) << c.what;
    rig.Seconds(0.6f);
    EXPECT_TRUE(net->IsReady("rewardedVideo")) << c.what << ": the next video loads";
  }
}

TEST_F(RewardNetworkTest, CountdownRunsOnRealTimeWhileTheGameClockIsStopped) {
  Ready();
  rig.e->time.SetScale(0);
  Show();
  rig.Seconds(3);
  // 5 - 3 = 2 seconds left; the tolerance of 0.05 is three frames of 1/60.
  EXPECT_NEAR(net->RemainingSeconds(), 2, 0.05f);
  rig.Seconds(2.1f);
  EXPECT_EQ(results, (std::vector<Result>{Result::Finished}));
}

TEST_F(RewardNetworkTest, ShowWithNothingReadyFailsAtTheNextFrame) {
  Show();  // not initialized
  EXPECT_TRUE(results.empty()) << "answered from a frame hook, not inside the call";
  rig.Frames(1);
  EXPECT_EQ(results, (std::vector<Result>{Result::Failed}));
  // No frame passes between this and the next Show, so the load cannot have ended.
  net->Initialize("game", false);
  Show();  // still loading
  rig.Frames(1);
  EXPECT_EQ(results, (std::vector<Result>{Result::Failed, Result::Failed}));
  EXPECT_FALSE(net->Showing());
}

TEST_F(RewardNetworkTest, ASecondShowWhileOneShowsFailsAndLeavesTheFirstAlone) {
  Ready();
  Show();
  // A separate list shows which of the two callbacks received which outcome.
  std::vector<Result> second;
  net->Show("rewardedVideo", [&](Result r) { second.push_back(r); });
  rig.Seconds(5.2f);
  EXPECT_EQ(second, (std::vector<Result>{Result::Failed}));
  EXPECT_EQ(results, (std::vector<Result>{Result::Finished}));
}

TEST_F(RewardNetworkTest, ACallbackMayShowTheNextVideo) {
  Ready();
  std::vector<Result> later;
  net->Show("rewardedVideo", [&](Result r) {
    results.push_back(r);
    // Called from inside the first video's callback, so the network must accept a new show while
    // it is still reporting the last one. The extra frame below leaves time for the answer.
    net->Show("rewardedVideo", [&](Result again) { later.push_back(again); });
  });
  rig.Seconds(5.1f);
  rig.Frames(1);
  EXPECT_EQ(results, (std::vector<Result>{Result::Finished}));
  EXPECT_EQ(later, (std::vector<Result>{Result::Failed})) << "the next video had not loaded yet";
}

}  // namespace
}  // namespace engine
