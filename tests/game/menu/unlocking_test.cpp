// Buying locked games: what is stored at once, the show that follows, refusals, achievements and
// the countdown of the shown balance.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/ui/image.h"
#include "engine/ui/scroll_pages.h"
#include "engine/ui/text.h"
#include "game/common/camera_control.h"
#include "game/flow/random_level_manager.h"
#include "menu_fixture.h"

namespace moxel::testing {
namespace {

using Unlocking = MenuFixture;

// A veteran with the given credits and the games 3.. (3 + bought - 1) already bought.
auto Bought(int credits, int bought) {
  // Captures by value, so the seed can outlive this call. The stored price is the one last paid,
  // not the next: with one game bought it is 50, yet the next purchase costs 250, so the tests
  // count on the menu to move the price on. The price table allows for 0 to 4 bought games.
  return [=](engine::Store& s) {
    MenuFixture::Veteran(s, credits);
    const int prices[] = {50, 250, 500, 1000};
    s.Write("UnlockedLevels", bought);
    s.Write("NeededCreditsForNextLevel", bought ? prices[bought - 1] : 0);
    for (int n = 3; n < 3 + bought; ++n) s.Write("Level" + std::to_string(n) + "Unlocked", 1);
  };
}

std::vector<std::string> Achievements(const MenuFixture& f) {
  std::vector<std::string> out;
  for (const auto& j : f.Events("service"))
    if (j.value("call", "") == "UnlockAchievement") out.push_back(j.value("name", ""));
  return out;
}

std::string Text(MenuFixture& f, const char* name) {
  return f.Find(name).GetComponent<engine::Text>()->text();
}

// Buys the fifth game first, which shows that the price follows the number of purchases and not
// the card. The first half checks what must hold right after the tap, the second what the show
// adds once it has ended.
TEST_F(Unlocking, ExactCreditsBuyTheGameAndStoreItAtOnce) {
  Boot(Bought(50, 0));
  OpenGameList();
  ShowPage(5);
  ClearEvents();
  Tap("Game_05");
  EXPECT_EQ(Read("CreditCount"), 0);
  EXPECT_EQ(Read("Level5Unlocked"), 1);
  EXPECT_EQ(Read("UnlockedLevels"), 1);
  EXPECT_EQ(Achievements(*this), std::vector<std::string>{"achievement_first_steps"});
  EXPECT_EQ(TimesPlayed("unlockingLevel"), 1);
  EXPECT_TRUE(menu->blockButtons);
  EXPECT_FALSE(menu->scrollScript->horizontal());
  EXPECT_EQ(Writes("NeededCreditsForNextLevel"), std::vector<int>{});  // the price waits for the show
  const auto& list = e->Find("Persistent_Obj")->GetComponent<RandomLevelManager>()->randomLevelList;
  // A bought game joins the random draw at once, at the end of the list.
  EXPECT_EQ(list.back(), 5);

  Frames(100);  // the card's opening clip and 0.6 s
  EXPECT_FALSE(menu->blockButtons);
  EXPECT_TRUE(menu->scrollScript->horizontal());
  EXPECT_EQ(Read("NeededCreditsForNextLevel"), 250);
  EXPECT_EQ(Text(*this, "BestScore_05"), "0");    // its best score now
  EXPECT_EQ(Text(*this, "BestScore_03"), "250");  // the next price on the others
  EXPECT_EQ(TimesPlayed("yay"), 1);
  EXPECT_NE(e->Find("Confetti"), nullptr);
  EXPECT_TRUE(e->FindWithTag("MainCamera")->GetComponent<CameraControl>()->shaking);
  // Game_01 needs no purchase, so its sprite serves as the reference for the open look.
  EXPECT_EQ(Find("Game_05").Child(1).GetComponent<engine::Image>()->sprite(),
            Find("Game_01").Child(1).GetComponent<engine::Image>()->sprite());
}

// 49 is one credit short of the first price of 50. Events are cleared after start-up, so the
// seed's own writes to these keys cannot be mistaken for a purchase.
TEST_F(Unlocking, TooFewCreditsBlinkAndStoreNothing) {
  Boot(Bought(49, 0));
  OpenGameList();
  ShowPage(3);
  ClearEvents();
  Tap("Game_03");
  for (const char* key : {"CreditCount", "Level3Unlocked", "UnlockedLevels"})
    EXPECT_TRUE(Writes(key).empty()) << key;
  EXPECT_EQ(TimesPlayed("notEnoughCredits"), 1);
  auto* text = menu->availableCreditText.get();
  // The balance turns red with the refusal and must be white again half a second later.
  EXPECT_EQ(text->color(), (engine::Color{1, 0, 0, 1}));
  Frames(30);
  EXPECT_EQ(text->color(), engine::Color::White());
  EXPECT_FALSE(menu->blockButtons);
  EXPECT_TRUE(Achievements(*this).empty());
}

TEST_F(Unlocking, OnlyTheFirstAndFourthPurchasesUnlockAchievements) {
  const std::vector<std::string> expected[] = {
      {"achievement_first_steps"}, {}, {}, {"achievement_serious_gamer"}};
  // The index is the number of games bought before the tap, so entries 0 and 3 are the first and
  // fourth purchases. Game_06 is still locked in each pass, as the seed opens at most games 3 to
  // 5, and 5000 credits cover the highest price.
  for (int bought = 0; bought < 4; ++bought) {
    Boot(Bought(5000, bought));
    OpenGameList();
    ShowPage(6);
    ClearEvents();
    Tap("Game_06");
    EXPECT_EQ(Read("UnlockedLevels"), bought + 1);
    EXPECT_EQ(Achievements(*this), expected[bought]) << bought;
  }
}

TEST_F(Unlocking, AfterTheLastPurchaseNoCardShowsAPrice) {
  Boot(Bought(1000, 3));
  // Written after the menu was built, so the 7 on the card must have been read from the store when
  // the card opened.
  e->store.Write("BestScore06", 7);
  OpenGameList();
  ShowPage(6);
  Tap("Game_06");
  Frames(100);
  // The fourth price is the last one, so it stays at 1000.
  EXPECT_EQ(Read("NeededCreditsForNextLevel"), 1000);
  EXPECT_EQ(Text(*this, "BestScore_06"), "7");
}

TEST_F(Unlocking, TheBalanceCountsDownTwoPerTickThenThePanelHides) {
  Boot(Bought(300, 1));
  OpenGameList();
  ShowPage(4);
  Tap("Game_04");
  EXPECT_EQ(menu->newCreditCount, 50);
  // The tap's own frames may already have counted down a little, so the later values are relative
  // to this reading and not to 300.
  const int start = menu->creditCount;
  Frames(10);
  EXPECT_EQ(menu->creditCount, start - 20);
  EXPECT_EQ(Text(*this, "AvailableCredits Text"), std::to_string(start - 20));
  // Runs exactly the frames left at two credits each: from a start of 300 that would be (300 - 20
  // - 50) / 2 = 115.
  Frames((start - 20 - 50) / 2);
  EXPECT_EQ(menu->creditCount, 50);
  // On reaching the new balance the countdown stays active for up to about a second, and only then
  // does the panel slide away.
  EXPECT_TRUE(menu->isCalculatingCredits);
  Frames(61);
  EXPECT_FALSE(menu->isCalculatingCredits);
  Frames(60);
  EXPECT_FLOAT_EQ(menu->availableCreditsPanel->transform().localPosition().y, -860);
  EXPECT_EQ(Text(*this, "CreditCount Text"), "300");  // the top counter is written only on creation
}

TEST_F(Unlocking, AnOddGapStillEndsOnTheNewBalance) {
  Boot(Bought(301, 1));  // 301 - 250 = 51: an odd gap
  OpenGameList();
  ShowPage(4);
  Tap("Game_04");
  ASSERT_EQ(menu->newCreditCount, 51);
  // Enough for the 125 steps of two from 301 down to 51 and for the pause of about a second that
  // follows.
  Frames(200);
  EXPECT_EQ(menu->creditCount, 51);
  EXPECT_EQ(Text(*this, "AvailableCredits Text"), "51");
  EXPECT_FALSE(menu->isCalculatingCredits);
}

// A kill right after any one of a purchase's writes leaves the purchase whole or absent.
TEST_F(Unlocking, APurchaseSurvivesACrashWholeOrNotAtAll) {
  // The process id keeps test runs at the same time from sharing one file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("moxel-purchase-" + std::to_string(::getpid()) + ".db");
  // Each pass repeats the purchase in a child process that dies one write later than before; the
  // parent then opens the file the child left behind.
  for (int killAfter = 1; killAfter <= 4; ++killAfter) {
    std::filesystem::remove(path);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Boot([&](engine::Store& s) {
        // The store is opened on the file before seeding, so the starting balance of 80 is on
        // record too. A failed open leaves with 3, which the parent reports.
        if (!s.Open(path.string(), nullptr)) std::_Exit(3);
        Bought(80, 0)(s);
      });
      OpenGameList();
      ShowPage(3);
      int writes = 0;
      auto traced = e->store.onWrite;
      // Installed just before the tap, so start-up writes are not counted. The earlier handler
      // still runs first, which keeps the trace working.
      e->store.onWrite = [&](const std::string& k, int32_t v) {
        traced(k, v);
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to finish the
        // purchase.
        if (++writes == killAfter) ::raise(SIGKILL);
      };
      Tap("Game_03");
      // Leaves without returning into the test framework, which would otherwise go on running in
      // the child as well.
      std::_Exit(0);  // fewer writes than asked for
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A normal exit means the purchase made fewer writes than killAfter, so higher numbers would
    // not be reached either and the loop can stop.
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
      break;
    }
    engine::Store s;
    ASSERT_TRUE(s.Open(path.string(), nullptr));
    const bool bought = s.Read("Level3Unlocked") == 1;
    // The balance and the count must agree with the unlock flag: 80 - 50 = 30 with one game, or 80
    // with none.
    EXPECT_EQ(s.Read("CreditCount"), bought ? 30 : 80) << "kill after write " << killAfter;
    EXPECT_EQ(s.Read("UnlockedLevels"), bought ? 1 : 0) << "kill after write " << killAfter;
  }
  std::filesystem::remove(path);
}

TEST_F(Unlocking, ANegativeStoredPriceNeverRaisesTheBalance) {
  Boot([](engine::Store& s) {
    MenuFixture::Veteran(s, 100);
    s.Write("UnlockedLevels", 4);  // the price then stays as stored
    s.Write("NeededCreditsForNextLevel", -500);
  });
  // Taking away a price of -500 would turn 100 credits into 600; the balance may not rise above
  // 100.
  menu->UnlockAttemp("Level3Unlocked", Find("Game_03"), 5);
  EXPECT_LE(Read("CreditCount"), 100);
}

TEST_F(Unlocking, ClosingTheListPausesTheCountdown) {
  Boot(Bought(1000, 3));
  OpenGameList();
  ShowPage(6);
  Tap("Game_06");
  TapAt({540, 60});  // the dim above the sheet closes the list
  // Read after the closing tap, so it is the value at which the countdown stopped. The next 30
  // frames would take off 60 credits if it were still running.
  const int paused = menu->creditCount;
  EXPECT_FALSE(menu->showlGameListPanel);
  Frames(30);
  EXPECT_EQ(menu->creditCount, paused);
  Frames(60);
  EXPECT_FLOAT_EQ(menu->availableCreditsPanel->transform().localPosition().y, -860);
  // Opening the list again lets the countdown go on from where it paused.
  OpenGameList();
  EXPECT_LT(menu->creditCount, paused);
}

TEST_F(Unlocking, ABackToBackPurchaseCountsAllTheWayDown) {
  Boot(Bought(300, 0));
  OpenGameList();
  ShowPage(3);
  Tap("Game_03");
  // The second press would be ignored while buttons are blocked, so the first show has to end
  // before it.
  Frames(100);
  ASSERT_FALSE(menu->blockButtons);
  ShowPage(4);
  Tap("Game_04");
  EXPECT_EQ(Read("CreditCount"), 0);
  // The second purchase takes the balance from 250 to 0, which is 125 steps of two.
  Frames(200);
  EXPECT_EQ(menu->creditCount, 0);
  EXPECT_EQ(Text(*this, "AvailableCredits Text"), "0");
}

TEST_F(Unlocking, APurchaseDuringTheCountdownIsJudgedOnTheStoredBalance) {
  Boot(Bought(1400, 2));
  OpenGameList();
  ShowPage(5);
  Tap("Game_05");
  Frames(100);  // the show is over; the shown balance still counts down towards 900
  ASSERT_FALSE(menu->blockButtons);
  // At two credits a frame, about 100 frames take off some 200 of the 1400, so the shown balance
  // could still pay the price of 1000 while the stored 900 cannot. A check against the shown
  // number would wrongly sell the game.
  ASSERT_GE(menu->creditCount, 1000);
  ShowPage(6);
  ClearEvents();
  Tap("Game_06");
  EXPECT_EQ(Read("CreditCount"), 900);
  EXPECT_EQ(Read("Level6Unlocked"), 0);
  EXPECT_EQ(Read("UnlockedLevels"), 3);
  EXPECT_EQ(TimesPlayed("notEnoughCredits"), 1);
  Frames(400);
  EXPECT_EQ(menu->creditCount, 900);
}

// 5000 credits could pay for both games, so only the block can stop the second purchase. The
// direct calls try a locked card and an open one: neither may buy, and neither may start a load.
TEST_F(Unlocking, PressesDuringThePurchaseAreIgnored) {
  Boot(Bought(5000, 0));
  OpenGameList();
  ShowPage(3);
  Tap("Game_03");
  menu->GUI_LoadLevel(Find("Game_04"));
  menu->GUI_LoadLevel(Find("Game_01"));
  Frames(2);
  EXPECT_EQ(Read("Level4Unlocked"), 0);
  EXPECT_EQ(Read("UnlockedLevels"), 1);
  EXPECT_FALSE(menu->isLoadingLevel);
  EXPECT_EQ(Read("PreviousSceneIsMenu"), 1);
}

}  // namespace
}  // namespace moxel::testing
