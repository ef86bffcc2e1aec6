/*
 * Checks how a canvas converts its units into display pixels, where elements land on screen, and
 * whether the flattened layout stays right while objects and components change. The tests boot an
 * engine with a chosen display through the uitest helpers, build a canvas in the boot callback and
 * then query Canvas or UiSystem. Element positions count from the parent's centre with y up, but
 * screen points count from the top-left with y down, so an expected y is half the display height
 * minus the scaled position. The structure test compares the kept layout with one that
 * FreshLayoutNames() walks anew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "ui_test_util.h"

namespace engine {
namespace {

using uitest::Boot;
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::MakeEngine;
using uitest::Ui;

TEST(CanvasScaler, ScaleAndCanvasSizeByDisplayAndMatch) {
  struct Case {
    int w, h;
    float match;
    float scale;
    Vec2 canvas;
  };
  // The reference is 720 x 1280. Match 0 takes the width ratio, match 1 the height ratio, and
  // values between blend them as powers: for 1440 x 2960 the ratios are 2 and 2.3125, and match
  // 0.3 gives 2^0.7 * 2.3125^0.3 = 2.089, where a linear blend would give 2.094. The canvas size
  // is the display divided by the factor, as in 2960 / 2.3125 = 1280.
  const Case cases[] = {
      {720, 1280, 0, 1, {720, 1280}},
      {720, 1280, 1, 1, {720, 1280}},
      {1080, 1920, 0, 1.5f, {720, 1280}},
      {1080, 1920, 1, 1.5f, {720, 1280}},
      {1440, 2960, 0, 2, {720, 1480}},
      {1440, 2960, 1, 2.3125f, {622.703f, 1280}},
      {1440, 2960, 0.3f, 2.089034f, {689.314f, 1416.923f}},  // the menu's blend on tall phones
      {1080, 2160, 0, 1.5f, {720, 1440}},
      {1080, 2160, 1, 1.6875f, {640, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    auto e = MakeEngine(c.w, c.h);
    Boot(*e, [&](Engine& en) { MakeCanvas(en, c.match); });
    const Canvas& canvas = *e->Find("UI")->GetComponent<Canvas>();
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.Size().x, c.canvas.x, 1e-2f);
    EXPECT_NEAR(canvas.Size().y, c.canvas.y, 1e-2f);
  }
}

TEST(CanvasScaler, MatchChangedAtRunTimeMovesElementsOnScreen) {
  auto e = MakeEngine(1440, 2960);
  Boot(*e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en, 1);
    MakeElement(en, ui, "PauseButton", {0, 640}, {100, 100});
  });
  GameObject& pause = *e->Find("PauseButton");
  EXPECT_NEAR(Ui(*e).ScreenPointOf(pause)->y, 1480 - 640 * 2.3125f, 1e-2f);  // at the top edge
  // No frame runs before the next query, so the new match has to count at once. The factor drops
  // from 2960 / 1280 = 2.3125 to 1440 / 720 = 2, and the element's centre goes from y = 0 to y =
  // 200.
  e->Find("UI")->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(0);
  EXPECT_NEAR(Ui(*e).ScreenPointOf(pause)->y, 1480 - 640 * 2.f, 1e-2f);  // 100 px below the top
}

TEST(CanvasScaler, FactorFollowsTheDisplayAndTheScaler) {
  auto e = MakeEngine(1080, 1920);
  Boot(*e, [](Engine& en) { MakeCanvas(en, 1); });
  GameObject& ui = *e->Find("UI");
  // This one reference is kept while the display and the scaler change under it, so the factor has
  // to follow their current state and not the one at boot.
  const Canvas& canvas = *ui.GetComponent<Canvas>();
  EXPECT_NEAR(canvas.ScaleFactor(), 1.5f, 1e-4f);
  e->screen = Screen(1440, 2960);  // another display shape
  EXPECT_NEAR(canvas.ScaleFactor(), 2.3125f, 1e-4f);
  // The match is still 1, so only the heights count: 2960 / 1480 = 2.
  ui.GetComponent<CanvasScaler>()->SetReferenceResolution({720, 1480});
  EXPECT_NEAR(canvas.ScaleFactor(), 2.f, 1e-4f);
  e->Destroy(*ui.GetComponent<CanvasScaler>());
  // The frame gives the engine the chance to carry out the removal before the factor is read.
  e->RunFrame(1.f / 60);
  EXPECT_EQ(canvas.ScaleFactor(), 1.f);  // no scaler: display pixels
  ui.AddComponent<CanvasScaler>(Vec2(720, 1280), 0.f);
  EXPECT_NEAR(canvas.ScaleFactor(), 2.f, 1e-4f);
}

TEST(UiLayout, LocalPositionIsCentreRelativeToParentCentreWithYUp) {
  auto e = MakeEngine(1080, 1920);  // scale 1.5
  Boot(*e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    // The canvas's own placement in the world does not move the screen-space UI.
    ui.transform().SetLocalPosition({500, -300, 20});
    GameObject& panel = MakeElement(en, ui, "Panel", {100, 200}, {400, 300});
    MakeElement(en, panel, "Child", {-50, 10}, {40, 20});
  });
  UiSystem& ui = Ui(*e);
  // Panel's offset (100, 200) becomes (150, 300) px from the display centre (540, 960). Child adds
  // its own offset to its parent's: (50, 210) * 1.5 = (75, 315).
  EXPECT_EQ(*ui.ScreenPointOf(*e->Find("Panel")), Vec2(540 + 150, 960 - 300));
  EXPECT_EQ(*ui.ScreenPointOf(*e->Find("Child")), Vec2(540 + 75, 960 - 315));
  // The corners go round the rectangle, so 0 and 2 lie opposite each other. Half of 400 x 300 at a
  // factor of 1.5 is 300 x 225 px around the centre (690, 660).
  const auto corners = *ui.ScreenCornersOf(*e->Find("Panel"));
  EXPECT_EQ(corners[0], Vec2(690 - 300, 660 - 225));  // top-left
  EXPECT_EQ(corners[2], Vec2(690 + 300, 660 + 225));  // bottom-right
  EXPECT_EQ(*ui.ScreenPointOf(*e->Find("UI")), Vec2(540, 960));
}

TEST(UiLayout, ScaleAndTiltOfAParentCarryItsChildren) {
  auto e = MakeEngine();
  Boot(*e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    GameObject& frame = MakeElement(en, ui, "Frame", {0, 0}, {200, 100});
    frame.transform().SetLocalScale({2, 2, 1});
    frame.transform().SetLocalEulerAngles({0, 0, 90});  // counter-clockwise on screen
    MakeElement(en, frame, "Picture", {50, 0}, {10, 10});
  });
  // The display centre is (360, 640) at a factor of 1. Scale applies before rotation and up on the
  // canvas is a smaller y on screen, so Picture ends 100 px above the centre.
  const Vec2 p = *Ui(*e).ScreenPointOf(*e->Find("Picture"));
  EXPECT_NEAR(p.x, 360, 1e-3f);
  EXPECT_NEAR(p.y, 640 - 100, 1e-3f);  // (50, 0) scaled by 2 and turned onto +y
  const auto c = *Ui(*e).ScreenCornersOf(*e->Find("Frame"));
  EXPECT_NEAR(glm::length(c[1] - c[0]), 400, 1e-3f);  // its top edge is 2 x 200 long, now vertical
  EXPECT_NEAR(c[1].x - c[0].x, 0, 1e-3f);
}

TEST(UiLayout, StretchedElementsAndPlainObjectsSpanTheirParent) {
  auto e = MakeEngine(1440, 2960);
  Boot(*e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    GameObject& group = en.CreateObject("Group", &ui);  // no RectTransform
    GameObject& area = en.CreateObject("HideScreenshotArea", &group);
    area.AddComponent<RectTransform>(Vec2(0, 0), true);
    GameObject& inset = en.CreateObject("Inset", &area);
    inset.AddComponent<RectTransform>(Vec2(-20, -40), true);
  });
  // At a factor of 2 the canvas measures 720 x 1480, and Group passes that on although it has no
  // rectangle of its own. A stretched element adds its size to its parent's, so (-20, -40) shrinks
  // Inset to 700 x 1440.
  EXPECT_EQ(Ui(*e).ElementOf(*e->Find("HideScreenshotArea"))->size, Vec2(720, 1480));
  EXPECT_EQ(Ui(*e).ElementOf(*e->Find("Inset"))->size, Vec2(700, 1440));
}

TEST(UiLayout, ObjectsOutsideACanvasHaveNoScreenPoint) {
  auto e = MakeEngine();
  Boot(*e, [](Engine& en) {
    en.CreateObject("World");
    MakeCanvas(en);
  });
  // The scene does have a canvas, so the empty result comes from World's place outside it and not
  // from a lack of UI.
  EXPECT_FALSE(Ui(*e).ScreenPointOf(*e->Find("World")).has_value());
}

// The layout walked from scratch: every root canvas in draw order, each object below it that is
// active, parents before children.
std::vector<std::string> FreshLayoutNames(Engine& e) {
  // Only outermost canvases are collected. The walk reaches a nested canvas through its ancestor,
  // and starting from it as well would list its names twice.
  std::vector<const Canvas*> roots;
  e.ForEachObject([&](GameObject& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    bool nested = false;
    for (const GameObject* p = o.parent(); p; p = p->parent()) nested = nested || p->GetComponent<Canvas>();
    if (c && !nested && c->ActiveAndEnabled()) roots.push_back(c);
  });
  // Equal sort orders fall back to sequence(), which gives canvases of the same order a fixed
  // place in the expected list.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder() != b->sortOrder() ? a->sortOrder() < b->sortOrder() : a->sequence() < b->sequence();
  });
  std::vector<std::string> names;
  // A std::function, because a lambda cannot call itself by name. An object is listed before its
  // children, and an inactive child or one waiting for destruction drops out with its whole
  // subtree.
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    names.push_back(o.name());
    for (size_t i = 0; i < o.ChildCount(); ++i)
      if (o.Child(i).activeSelf() && !o.Child(i).destroyRequested()) walk(o.Child(i));
  };
  for (const Canvas* c : roots) walk(c->gameObject());
  return names;
}

// The UI keeps its trees while changes of structure happen elsewhere (shots, effects): every
// change that reaches a tree must still show, whichever side of it the change starts from.
TEST(UiLayout, TreesFollowEveryChangeOfStructureThatReachesThem) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> change;
  };
  const auto find = [](Engine& e, const char* name) { return e.Find(name); };
  const Case cases[] = {
      {"a root outside", [](Engine& e) { e.CreateObject("Shot"); }},
      {"a child outside", [find](Engine& e) { e.CreateObject("Spark", find(e, "World")); }},
      {"a child under a canvas", [find](Engine& e) { MakeElement(e, *find(e, "Panel"), "Badge", {0, 0}, {9, 9}); }},
      {"moved in", [find](Engine& e) { find(e, "Prop")->SetParent(find(e, "Panel")); }},
      {"moved out", [find](Engine& e) { find(e, "Label")->SetParent(find(e, "World")); }},
      {"moved to the top", [find](Engine& e) { find(e, "Label")->SetParent(nullptr); }},
      {"destroyed", [find](Engine& e) { e.Destroy(*find(e, "Label")); }},
      {"a canvas on a new root", [](Engine& e) { MakeCanvas(e, 0, 0, "Late"); }},
      {"a canvas on an object outside", [find](Engine& e) { find(e, "World")->AddComponent<Canvas>(); }},
      {"a canvas above one",
       [find](Engine& e) {
         find(e, "Overlay")->SetParent(find(e, "World"));
         // Laying out between the two changes makes the UI take in Overlay as a root canvas below
         // World. The canvas then added to World has to turn that root into a nested one.
         Ui(e).Layout();
         find(e, "World")->AddComponent<Canvas>(2);
       }},
      {"a canvas moved under another", [find](Engine& e) { find(e, "Overlay")->SetParent(find(e, "Panel")); }},
      {"a canvas above one removed",
       [find](Engine& e) {
         find(e, "Overlay")->SetParent(find(e, "Panel"));
         // The reverse case: Overlay is first laid out as part of UI's tree, so removing UI's
         // canvas has to make it a root again.
         Ui(e).Layout();
         e.Destroy(*find(e, "UI")->GetComponent<Canvas>());
       }},
      {"a canvas's object destroyed", [find](Engine& e) { e.Destroy(*find(e, "Overlay")); }},
      {"a canvas made persistent", [find](Engine& e) { e.MarkPersistent(*find(e, "Overlay")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so that one change of structure cannot influence the next.
    auto e = MakeEngine();
    Boot(*e, [](Engine& en) {
      GameObject& ui = MakeCanvas(en);
      GameObject& panel = MakeElement(en, ui, "Panel", {0, 100}, {300, 200});
      MakeElement(en, panel, "Label", {0, 0}, {100, 40});
      GameObject& world = en.CreateObject("World");
      en.CreateObject("Prop", &world);
      MakeCanvas(en, 0, 1, "Overlay");
    });
    uitest::RunFrames(*e, 1);
    // The four are UI, Panel, Label and Overlay; World and Prop lie outside any canvas. The call
    // also makes sure that a layout exists before the change is made.
    ASSERT_EQ(Ui(*e).Layout().size(), 4u);
    c.change(*e);
    // Destruction is requested first and carried out later, so a frame has to pass before the two
    // lists are compared.
    uitest::RunFrames(*e, 1);
    std::vector<std::string> names;
    for (const UiElement& el : Ui(*e).Layout()) names.push_back(el.object->name());
    // Names are compared in order, so a wrong draw order fails just as a missing or surplus
    // element does.
    EXPECT_EQ(names, FreshLayoutNames(*e));
  }
}

TEST(UiLayout, AGraphicAddedToAnElementCatchesTheNextPress) {
  auto e = MakeEngine();
  Boot(*e, [](Engine& en) { MakeElement(en, MakeCanvas(en), "Label", {0, 0}, {100, 40}); });
  EXPECT_EQ(Ui(*e).Raycast(uitest::At(0, 0)), nullptr);
  // The earlier Raycast has already used the layout without a graphic on Label, and no frame runs
  // in between, so the new Image has to be noticed by the very next query.
  e->Find("Label")->AddComponent<Image>();
  EXPECT_EQ(Ui(*e).Raycast(uitest::At(0, 0)), e->Find("Label"));
}

}  // namespace
}  // namespace engine
