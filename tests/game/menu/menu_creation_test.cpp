// What the menu sets up when it is created: unlock state, prices, the page it opens on, the
// bear's entrance, graphics mode and the layout of tall displays.
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_pages.h"
#include "engine/ui/text.h"
#include "game/flow/sound_manager.h"
#include "game/flow/transition_screen.h"
#include "menu_fixture.h"

namespace moxel::testing {
namespace {

using Menu = MenuFixture;

std::string TextOf(MenuFixture& f, const char* name) {
  return f.Find(name).GetComponent<engine::Text>()->text();
}
bool Playing(MenuFixture& f, const char* clip) {
  return f.menu->cubeBearIntroController->GetComponent<engine::Animation>()->IsPlaying(clip);
}

// Unlike the later tests, this one boots without calling Veteran(), so the purchases, the price
// and the last page in the store are reset or ignored, while the credits are kept.
TEST_F(Menu, FirstVisitLocksTheGamesAgainAndOpensOnTheFirstGame) {
  Boot([](engine::Store& s) {
    s.Write("CreditCount", 70);
    s.Write("UnlockedLevels", 2);
    s.Write("NeededCreditsForNextLevel", 500);
    s.Write("Level4Unlocked", 1);
    s.Write("GraphicsMode", 1);
    s.Write("LastPlayedLevel", 5);
  });
  EXPECT_EQ(Read("UnlockedLevels"), 0);
  for (const char* key : {"Level3Unlocked", "Level4Unlocked", "Level5Unlocked", "Level6Unlocked"})
    EXPECT_EQ(Read(key), 0) << key;
  EXPECT_EQ(Read("NeededCreditsForNextLevel"), 50);
  EXPECT_EQ(Read("CreditCount"), 70);
  EXPECT_EQ(Read("GraphicsMode"), 0);
  EXPECT_EQ(TextOf(*this, "Graphics Text"), "performance");  // the mode of this visit stays as applied
  EXPECT_EQ(menu->scrollScript->CurrentPage(), 1);
  for (const char* line : {"BestScore_03", "BestScore_04", "BestScore_05", "BestScore_06"})
    EXPECT_EQ(TextOf(*this, line), "50") << line;
  EXPECT_EQ(TextOf(*this, "AvailableCredits Text"), "70");
  EXPECT_TRUE(Playing(*this, "IntroNewGameAnimation"));
  // 170 frames are about 2.8 s, by which time the intro clip must have given way to the movement
  // clip.
  Frames(170);
  EXPECT_TRUE(Playing(*this, "IntroPlayerMovements"));
}

TEST_F(Menu, LaterVisitRestoresPurchasesScoresAndTheLastPage) {
  Boot([](engine::Store& s) {
    Veteran(s, 900);
    s.Write("TotalScore", 321);
    s.Write("UnlockedLevels", 1);
    s.Write("NeededCreditsForNextLevel", 250);
    s.Write("Level5Unlocked", 1);
    s.Write("BestScore01", 12);
    s.Write("BestScore05", 34);
    s.Write("BestScore03", 99);  // not bought: the price shows instead
    s.Write("LastPlayedLevel", 5);
  });
  EXPECT_EQ(menu->scrollScript->CurrentPage(), 5);
  EXPECT_EQ(TextOf(*this, "Total Text"), "321");
  EXPECT_EQ(TextOf(*this, "CreditCount Text"), "900");
  EXPECT_EQ(TextOf(*this, "BestScore_01"), "12");
  EXPECT_EQ(TextOf(*this, "BestScore_05"), "34");
  EXPECT_EQ(TextOf(*this, "BestScore_03"), "250");
  // The field named for a best score holds the price too while its game is locked.
  EXPECT_EQ(menu->bestScore03, 250);
  // The bought card has taken the open look of the first card; a locked one has not.
  auto look = [&](const char* card) { return Find(card).Child(1).GetComponent<engine::Image>()->sprite(); };
  EXPECT_EQ(look("Game_05"), look("Game_01"));
  EXPECT_NE(look("Game_03"), look("Game_01"));
  EXPECT_TRUE(Playing(*this, "IntroPlayerMovements"));
}

TEST_F(Menu, PricesFollowTheNumberOfGamesBought) {
  struct Case {
    int unlocked, stored, price;
  };
  // `stored` is the price kept before this visit, but the count of bought games decides the new
  // one. With 1 bought, a stored 50 becomes 250; from 3 on the price stays at 1000.
  for (const Case& c :
       {Case{0, 0, 50}, Case{1, 50, 250}, Case{2, 250, 500}, Case{3, 500, 1000}, Case{4, 1000, 1000}}) {
    // Each case boots afresh, since the price is worked out as the menu is created.
    Boot([&](engine::Store& s) {
      Veteran(s, 0);
      s.Write("UnlockedLevels", c.unlocked);
      s.Write("NeededCreditsForNextLevel", c.stored);
    });
    // The store and the live menu must agree, or the price kept and the price in use would part.
    EXPECT_EQ(Read("NeededCreditsForNextLevel"), c.price) << c.unlocked;
    EXPECT_EQ(menu->neededCreditsForNextLevel, c.price) << c.unlocked;
  }
}

// All three flags are set to show that coming from the opening wins over the others. Clearing them
// as the menu is created is what keeps the intro from playing again on the next visit.
TEST_F(Menu, ComingFromTheOpeningPlaysTheNewGameIntroOnce) {
  Boot([](engine::Store& s) {
    Veteran(s, 0);
    s.Write("PreviousSceneIsOpening", 1);
    s.Write("PreviousSceneIsGame", 1);
    s.Write("PreviousSceneIsLogoScreen", 1);
  });
  EXPECT_TRUE(Playing(*this, "IntroNewGameAnimation"));
  EXPECT_EQ(Read("PreviousSceneIsOpening"), 0);
  EXPECT_EQ(Read("PreviousSceneIsGame"), 0);
  EXPECT_EQ(Read("PreviousSceneIsLogoScreen"), 0);
}

TEST_F(Menu, StartUpRunsTheServicesAndTheMenuMusic) {
  Boot([](engine::Store& s) { Veteran(s, 0); });
  const auto calls = ServiceCalls();
  const auto init = std::find(calls.begin(), calls.end(), "LeaderboardInit");
  ASSERT_NE(init, calls.end());
  // Searching from `init` on checks the order as well: a loader call made only before
  // LeaderboardInit would not be found.
  EXPECT_NE(std::find(init, calls.end(), "MenuAdLoader"), calls.end());
  auto* sound = e->Find("Persistent_Obj")->GetComponent<SoundManager>();
  EXPECT_EQ(sound->music()->clip(), sound->menu01);
  EXPECT_TRUE(sound->music()->IsPlaying());
  EXPECT_EQ(sound->bearObj.get(), menu->cubeBearParentObject.get());
  EXPECT_EQ(menu->url, "https://store.example.com/details?id=com.moxel.arcade");
}

TEST_F(Menu, TheCurtainOpensOnlyWhenALoadClosedIt) {
  Boot([](engine::Store& s) { Veteran(s, 0); });
  auto* curtain = e->Find("Persistent_Obj")->GetComponent<TransitionScreen>();
  // No load closed the curtain on this boot, so the menu leaves it in Init.
  EXPECT_TRUE(curtain->fsm.Is(TransitionScreen::States::Init));
  curtain->fsm.ChangeState(TransitionScreen::States::TransitionStart);
  // The curtain belongs to an object that lives across scenes, so the pointer taken above can
  // still be used after this load.
  e->LoadSceneNow(2);
  Frames(1);
  EXPECT_TRUE(curtain->fsm.Is(TransitionScreen::States::TransitionEnd));
}

TEST_F(Menu, TallDisplaysMatchTheCanvasAndLowerTheBottomPanels) {
  struct Case {
    int fix;
    float match, quitY;
  };
  // The quit panel sits 59 units lower for fix 1 and 107 lower for fix 2, while the setup panel
  // and the logo end up the same in all three cases.
  for (const Case& c : {Case{0, 0.5f, -565}, Case{1, 0.3f, -624}, Case{2, 0.18f, -672}}) {
    Boot([&](engine::Store& s) {
      Veteran(s, 0);
      s.Write("AspectRatioFix", c.fix);
    });
    EXPECT_FLOAT_EQ(Find("UI").GetComponent<engine::CanvasScaler>()->matchWidthOrHeight(), c.match);
    Tap("Button_Setup");
    // 90 frames, or 1.5 s, give the panels and the logo time to finish moving.
    Frames(90);
    EXPECT_FLOAT_EQ(menu->quitPanel->transform().localPosition().y, c.quitY) << c.fix;
    EXPECT_FLOAT_EQ(menu->setupPanel->transform().localPosition().y, -70);
    EXPECT_NEAR(menu->logo->transform().localScale().x, 0.7f, 1e-3f);
    EXPECT_NEAR(menu->logo->transform().position().y, 11, 1e-2f);
  }
}

TEST_F(Menu, ClosedPanelsLeaveTheLogoAtRest) {
  for (int fix : {0, 2}) {
    Boot([&](engine::Store& s) {
      Veteran(s, 0);
      s.Write("AspectRatioFix", fix);
    });
    Frames(120);
    // The resting scale depends on the display fix; the height of the logo and the places of the
    // closed panels do not.
    EXPECT_NEAR(menu->logo->transform().localScale().x, fix ? 0.825f : 1.f, 1e-3f);
    EXPECT_NEAR(menu->logo->transform().position().y, 8, 1e-3f);
    EXPECT_FLOAT_EQ(menu->gameListPanel->transform().localPosition().y, 1500);
    EXPECT_FLOAT_EQ(menu->availableCreditsPanel->transform().localPosition().y, -860);
  }
}

}  // namespace
}  // namespace moxel::testing
