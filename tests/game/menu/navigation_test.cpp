// Starting games, the random game and the opening from the menu, and the page the next visit
// opens on.
#include "engine/audio/audio_source.h"
#include "engine/ui/scroll_pages.h"
#include "game/flow/random_level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/flow/transition_screen.h"
#include "game/services/p_services.h"
#include "menu_fixture.h"

namespace moxel::testing {
namespace {

using Navigation = MenuFixture;

// Follows one tap through its immediate effects (curtain, stored keys, service calls, sound), then
// through the fade and the delayed load.
TEST_F(Navigation, ACardClosesTheCurtainAndLoadsItsGameAfterAPause) {
  Boot([](engine::Store& s) { Veteran(s, 0); });
  OpenGameList();
  ShowPage(2);
  e->Find("Persistent_Obj")->GetComponent<PServices>()->loadNewInterstitial = true;  // one is due
  ClearEvents();
  Tap("Game_02");
  EXPECT_TRUE(menu->isLoadingLevel);
  EXPECT_TRUE(e->Find("Persistent_Obj")
                  ->GetComponent<TransitionScreen>()
                  ->fsm.Is(TransitionScreen::States::TransitionStart));
  EXPECT_EQ(Read("LastPlayedLevel"), 2);
  EXPECT_EQ(Read("PlayRandomLevel"), 0);
  EXPECT_EQ(Read("PreviousSceneIsMenu"), 1);
  const auto calls = ServiceCalls();
  const auto refresh = std::find(calls.begin(), calls.end(), "RefreshInterstitial");
  ASSERT_NE(refresh, calls.end());
  // The search starts at the refresh, so a destroy call counts only if it comes after it.
  EXPECT_NE(std::find(refresh, calls.end(), "DestroyInterstitial"), calls.end());
  EXPECT_EQ(TimesPlayed("buttonPress"), 1);
  auto* music = e->Find("Persistent_Obj")->GetComponent<SoundManager>()->music();
  Frames(15);
  // One frame of the tap plus the 15 here make 16, and at two units of volume per second that
  // leaves about 0.47. The tolerance covers roughly one frame either way.
  EXPECT_NEAR(music->volume(), 1 - 2 * 16 / 60.f, 0.04f);  // fades out in half a second
  Frames(30);
  // 47 frames after the press the menu is still active; ten more must bring the game, so the load
  // falls between about 0.78 and 0.95 seconds.
  EXPECT_EQ(e->scenes.ActiveName(), "Menu");
  Frames(10);
  EXPECT_EQ(e->scenes.ActiveName(), "Game_02");
}

// The card's handler is called directly, and the page is checked before any further frame runs.
TEST_F(Navigation, ACardOnAnotherPageTurnsTheListToIt) {
  Boot([](engine::Store& s) { Veteran(s, 0); });
  OpenGameList();
  menu->GUI_LoadLevel(Find("Game_04"));  // locked: a purchase attempt, refused
  EXPECT_EQ(menu->scrollScript->CurrentPage(), 4);
  EXPECT_FALSE(menu->isLoadingLevel);
}

// The value in currentLevel is a scene index, not a game number: 3 is Game_01 and 4 is Game_02.
// With no game bought the draw has one answer left, so 3 must lead to 4 and 4 to 3, and the test
// needs no luck.
TEST_F(Navigation, TheRandomCardAvoidsTheGamePlayedLast) {
  for (int last : {3, 4}) {
    Boot([](engine::Store& s) { Veteran(s, 0); });
    e->Find("Persistent_Obj")->GetComponent<RandomLevelManager>()->currentLevel = last;
    OpenGameList();
    ShowPage(0);
    Tap("Game_Random");
    EXPECT_EQ(Read("PlayRandomLevel"), 1);
    EXPECT_EQ(Read("LastPlayedLevel"), 0);
    Frames(60);
    EXPECT_EQ(e->scenes.ActiveIndex(), last == 3 ? 4 : 3);
  }
}

TEST_F(Navigation, TheNextVisitOpensOnThePageLastStarted) {
  struct Case {
    const char* pressed;
    int page;
  };
  for (const Case& c : {Case{"Game_Random", 0}, Case{"Watch Opening Button", 0}, Case{"Game_02", 2}}) {
    Boot([](engine::Store& s) {
      Veteran(s, 0);
      // Starting from 1, neither expected page (0 or 2) can come from the seeded value; the press
      // itself must have changed it.
      s.Write("LastPlayedLevel", 1);
    });
    if (std::string(c.pressed) == "Watch Opening Button")
      menu->GUI_ButtonAction(Find(c.pressed));
    else
      menu->GUI_LoadLevel(Find(c.pressed));
    Frames(60);
    EXPECT_NE(e->scenes.ActiveName(), "Menu") << c.pressed;
    e->LoadSceneNow(2);
    Frames(1);
    // The second load built a new menu, so the component is looked up again instead of using the
    // fixture's pointer.
    EXPECT_EQ(e->Find("MainMenu")->GetComponent<MainMenu>()->scrollScript->CurrentPage(), c.page)
        << c.pressed;
  }
}

// Events are cleared after the first press, so the single sound belongs to the two later presses
// together. Neither may store a new level, and the first game still loads.
TEST_F(Navigation, ASecondPressDuringALoadOnlyGivesFeedback) {
  Boot([](engine::Store& s) { Veteran(s, 0); });
  menu->GUI_LoadLevel(Find("Game_01"));
  ClearEvents();
  menu->GUI_ButtonAction(Find("Watch Opening Button"));
  menu->GUI_LoadLevel(Find("Game_02"));
  EXPECT_EQ(TimesPlayed("buttonPress"), 1);
  EXPECT_TRUE(Writes("LastPlayedLevel").empty());
  Frames(60);
  EXPECT_EQ(e->scenes.ActiveName(), "Game_01");
}

}  // namespace
}  // namespace moxel::testing
