// What a finger and an eye need, read from the menu's interface tree (not from pixels): every
// button of the menu is at least 96 canvas units both ways on each judged display, and the texts
// and marks whose colours the menu chooses stand out from what lies under them.
#include <cmath>
#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menu/detail/menu_props.h"
#include "menu_fixture.h"

namespace moxel::testing {
namespace {

using engine::Color;
using Readability = MenuFixture;

double Linear(float c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Color c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// An element's size in its canvas's units: its rectangle scaled by its parents up to the canvas.
engine::Vec2 CanvasSize(const engine::GameObject& o) {
  engine::Vec2 size = o.GetComponent<engine::RectTransform>()->size();
  for (const engine::GameObject* p = &o; p && !p->GetComponent<engine::Canvas>(); p = p->parent()) {
    const engine::Vec3 s = p->transform().localScale();
    size *= engine::Vec2(std::fabs(s.x), std::fabs(s.y));
  }
  return size;
}

TEST_F(Readability, EveryMenuButtonIsAFingerWideOnEveryDisplay) {
  struct Display {
    int width, height;
  };
  for (const Display d :
       {Display{1080, 1920}, Display{1440, 2960}, Display{720, 1280}, Display{1080, 2340}}) {
    SCOPED_TRACE(::testing::Message() << d.width << "x" << d.height);
    Boot([](engine::Store& s) { Veteran(s, 0); }, d.width, d.height);
    int buttons = 0;
    e->ForEachObject([&](engine::GameObject& o) {
      if (!o.GetComponent<engine::Button>() || !o.GetComponent<engine::RectTransform>()) return;
      ++buttons;
      const engine::Vec2 size = CanvasSize(o);
      EXPECT_GE(size.x, 96) << o.name();
      EXPECT_GE(size.y, 96) << o.name();
    });
    EXPECT_GT(buttons, 20);  // the close buttons, settings, links, cards, main row were all seen
  }
}

TEST_F(Readability, TheMenusOwnColoursStandOut) {
  Boot([](engine::Store& s) { Veteran(s, 30); });
  // A panel's colour is on its "Face".
  auto face = [](engine::GameObject& panel) {
    return panel.FindChild("Face")->GetComponent<engine::Image>()->color();
  };
  const Color balance = face(Find("AvailableCredits Panel"));
  const Color sheet = face(*menu->gameListPanel->FindChild("Sheet"));
  const auto& dots = *Find("Page Dots").GetComponent<menu_props::PageDots>();
  struct Case {
    const char* what;
    Color fore, back;
    double least;  // 4.5 for running text, 3 for large numbers and marks
  };
  std::vector<Case> cases = {
      {"the balance", Color::White(), balance, 4.5},
      {"the refused balance's red", Color{1, 0, 0, 1}, balance, 3},
      {"the current page's dot", dots.on, sheet, 3},
      {"the other pages' dots", dots.off, sheet, 3},
  };
  for (int n = 3; n <= 6; ++n) {
    engine::GameObject& card = Find("Game_0" + std::to_string(n));
    const Color face = card.GetComponent<engine::Image>()->color();
    cases.push_back({"a locked card's caption",
                     card.FindChild("Unlock Caption")->GetComponent<engine::Text>()->color(), face, 4.5});
    cases.push_back({"a locked card's price",
                     Find("BestScore_0" + std::to_string(n)).GetComponent<engine::Text>()->color(), face, 3});
  }
  for (const Case& c : cases) EXPECT_GE(Contrast(c.fore, c.back), c.least) << c.what;
}

// What a text is drawn on: the colour of the nearest panel, button or card around it (an image on
// the ancestor itself or on its "Face" child that is mostly opaque).
std::optional<Color> FaceUnder(const engine::GameObject& text) {
  // A sibling drawn before it under its centre (a card's ribbon under the card's name) comes first.
  std::optional<Color> under;
  if (const engine::GameObject* parent = text.parent())
    for (size_t i = 0; i < parent->ChildCount() && &parent->Child(i) != &text; ++i) {
      const engine::GameObject& s = parent->Child(i);
      const auto* img = s.GetComponent<engine::Image>();
      const auto* rect = s.GetComponent<engine::RectTransform>();
      if (!img || !rect || img->color().a <= 0.5f) continue;
      const engine::Vec3 d = text.transform().localPosition() - s.transform().localPosition();
      if (std::fabs(d.x) <= rect->size().x / 2 && std::fabs(d.y) <= rect->size().y / 2) under = img->color();
    }
  if (under) return under;
  for (const engine::GameObject* o = text.parent(); o; o = o->parent()) {
    const engine::GameObject* face = o->FindChild("Face");
    for (const engine::GameObject* holder : {face, o}) {
      const auto* img = holder ? holder->GetComponent<engine::Image>() : nullptr;
      if (img && img->color().a > 0.5f) return img->color();
    }
  }
  return std::nullopt;
}

TEST_F(Readability, EveryTextOfTheMenuReadsOnWhatLiesUnderIt) {
  Boot([](engine::Store& s) { Veteran(s, 30); });
  int texts = 0;
  e->ForEachObject([&](engine::GameObject& o) {
    const auto* text = o.GetComponent<engine::Text>();
    if (!text || text->text().empty()) return;
    const auto back = FaceUnder(o);
    if (!back) return;  // over the 3D set: the totals' pills and the sheets hold every text
    ++texts;
    // Large numerals and titles may go down to 3:1, every smaller text needs 4.5:1.
    const double least = text->fontSize() >= 48 ? 3 : 4.5;
    EXPECT_GE(Contrast(text->color(), *back), least) << o.name() << " \"" << text->text() << "\"";
  });
  EXPECT_GT(texts, 20);  // sheet titles, captions, card names and lines, button labels, totals
}

TEST_F(Readability, ALockedCardSaysSoUntilItIsBought) {
  Boot([](engine::Store& s) {
    Veteran(s, 100);
    s.Write("LastPlayedLevel", 3);
  });
  OpenGameList();
  engine::GameObject& caption = *Find("Game_03").FindChild("Unlock Caption");
  EXPECT_TRUE(caption.activeSelf());
  Tap("Game_03");
  Frames(120);  // the purchase plays out and the card takes the open look
  EXPECT_EQ(Read("Level3Unlocked"), 1);
  EXPECT_FALSE(caption.activeSelf());
  EXPECT_TRUE(Find("Game_04").FindChild("Unlock Caption")->activeSelf());
}

}  // namespace
}  // namespace moxel::testing
