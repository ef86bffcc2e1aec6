/*
 * Checks how a paged list settles on a page after opening, after a move requested by code, and
 * after drags, flicks and taps. Build boots a fresh engine with seven cards in a ScrollPages view,
 * and the gestures then run through real frames. The tests compare the content's local x with
 * minus the page number times 720, while the cards' callbacks record clicks so that drags and taps
 * can be told apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "ui_test_util.h"

namespace engine {
namespace {

using uitest::At;
using uitest::Boot;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::MakeEngine;
using uitest::Move;
using uitest::Press;
using uitest::Release;
using uitest::RunFrames;
using uitest::Swipe;

constexpr float kPage = 720;

// The menu's game list: seven cards side by side in a paged view.
class GameList : public testing::Test {
 protected:
  // Can be called again within one test: it replaces the engine, so the old scroll pointer is dead
  // until it is fetched anew at the end. The clicks list is not cleared.
  void Build(int startingPage) {
    e = MakeEngine();
    Boot(*e, [=, this](Engine& en) {
      GameObject& ui = MakeCanvas(en);
      GameObject& view = MakeElement(en, ui, "Game List Scroll Rect", {0, 0}, {720, 600});
      view.AddComponent<Image>(ImageDef{.color = Color::Clear()});
      // Added before "Content" exists, so the component cannot count on finding its content at
      // this moment.
      view.AddComponent<ScrollPages>(
          ScrollPagesDef{.pageCount = 7, .pageWidth = kPage, .startingPage = startingPage});
      GameObject& content = en.CreateObject("Content", &view);
      for (int i = 0; i < 7; ++i)
        MakeButton(en, content, "Game_0" + std::to_string(i), {i * kPage, 0}, {400, 500},
                   [this](GameObject& o) { clicks.push_back(o.name()); });
    });
    scroll = e->Find("Game List Scroll Rect")->GetComponent<ScrollPages>();
  }
  float ContentX() const { return e->Find("Content")->transform().localPosition().x; }

  std::unique_ptr<Engine> e;
  ScrollPages* scroll = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(GameList, OpensOnItsStartingPage) {
  Build(3);
  EXPECT_EQ(scroll->CurrentPage(), 3);
  RunFrames(*e, 1);
  // An exact comparison: the content must land on -2160 itself and not merely come close.
  EXPECT_EQ(ContentX(), -3 * kPage);
  EXPECT_FALSE(scroll->moving());
}

TEST_F(GameList, StartingPageSetAfterBuildingStillOpensThere) {
  Build(0);
  scroll->SetStartingPage(5);  // as the menu does when it is created
  RunFrames(*e, 1);
  EXPECT_EQ(ContentX(), -5 * kPage);
}

TEST_F(GameList, MoveToPageEasesThereInRealTime) {
  Build(1);
  RunFrames(*e, 1);
  e->time.SetScale(0);  // the menu's moves do not depend on the game clock
  scroll->MoveToPage(4);
  // The current page is the destination as soon as the move is requested, while the content is
  // still on its way.
  EXPECT_EQ(scroll->CurrentPage(), 4);
  RunFrames(*e, 1);
  EXPECT_LT(ContentX(), -kPage);
  EXPECT_GT(ContentX(), -4 * kPage);
  EXPECT_TRUE(scroll->moving());
  RunFrames(*e, 90);
  EXPECT_EQ(ContentX(), -4 * kPage);
  EXPECT_FALSE(scroll->moving());
  // Pages run from 0 to 6, so a request beyond the end is clamped to the last one.
  scroll->MoveToPage(99);
  EXPECT_EQ(scroll->CurrentPage(), 6);
}

TEST_F(GameList, ReleaseSnapsToTheNearestPageAndAFlickTurnsOne) {
  struct Case {
    const char* what;
    float dx;    // canvas units the finger moves (negative: to the left, towards later pages)
    int frames;  // over this many frames
    int page;
  };
  // From page 3, a slow drag of -1.6 pages ends at 4.6 and rounds to 5. The flicks cover about
  // 0.21 of a page, too little to turn it by distance, but at 25 units a frame against 4.8 to 9.6
  // for the slow drags, their speed turns it.
  const Case cases[] = {
      {"slow drag under half a page", -0.4f * kPage, 60, 3},
      {"slow drag over half a page", -0.6f * kPage, 60, 4},
      {"slow drag back over half a page", 0.6f * kPage, 60, 2},
      {"fast short flick left", -150, 6, 4},
      {"fast short flick right", 150, 6, 2},
      {"slow drag across two pages", -1.6f * kPage, 120, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build(3);
    RunFrames(*e, 1);
    Swipe(*e, At(-100, 0), At(-100 + c.dx, 0), c.frames);
    EXPECT_EQ(scroll->CurrentPage(), c.page);
    RunFrames(*e, 90);
    EXPECT_EQ(ContentX(), -c.page * kPage);
    EXPECT_TRUE(clicks.empty()) << "a drag is not a click";
  }
}

TEST_F(GameList, FlickPastTheLastPageStaysOnIt) {
  Build(6);
  RunFrames(*e, 1);
  Swipe(*e, At(0, 0), At(-200, 0), 6);
  RunFrames(*e, 90);
  EXPECT_EQ(scroll->CurrentPage(), 6);
  EXPECT_EQ(ContentX(), -6 * kPage);
}

TEST_F(GameList, CardsClickWhenThePressDoesNotTravel) {
  Build(2);
  RunFrames(*e, 1);
  Swipe(*e, At(0, 0), At(6, 3), 3);  // a shaky tap, under the drag threshold
  EXPECT_EQ(clicks, (std::vector<std::string>{"Game_02"}));
  EXPECT_EQ(ContentX(), -2 * kPage);
}

TEST_F(GameList, WithDraggingOffTheListStaysAndTheCardClicks) {
  Build(2);
  RunFrames(*e, 1);
  scroll->SetHorizontal(false);
  // The same movement turns a page in the flick cases. It ends 150 units from the card's centre,
  // still inside its half width of 200, so the release counts as a click.
  Swipe(*e, At(0, 0), At(-150, 0), 6);
  RunFrames(*e, 30);
  EXPECT_EQ(ContentX(), -2 * kPage);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Game_02"}));
}

TEST_F(GameList, TurningDraggingOffMidDragSnapsBack) {
  Build(2);
  RunFrames(*e, 1);
  Press(*e, At(0, 0));
  Move(*e, At(-100, 0));
  Move(*e, At(-200, 0));
  EXPECT_TRUE(scroll->dragging());
  scroll->SetHorizontal(false);  // a purchase starts
  // Travel to -400 would pass half a page (360) and turn to page 3, so ending on page 2 shows that
  // movement after the switch is ignored.
  Move(*e, At(-400, 0));
  Release(*e, At(-400, 0));
  RunFrames(*e, 90);
  EXPECT_EQ(scroll->CurrentPage(), 2);
  EXPECT_EQ(ContentX(), -2 * kPage);
}

}  // namespace
}  // namespace engine
