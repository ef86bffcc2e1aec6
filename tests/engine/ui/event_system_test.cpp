/*
 * Feeds presses and releases to the UI and checks which element is hit, which button is selected
 * and which callbacks run. The PressScene fixture builds a fresh screen of buttons and blockers
 * for each of its tests, and its callbacks append to clicks and areaLog. The other tests build
 * small scenes of their own for frame timing, canvas order and a handler that destroys its button.
 * A press settles the hit and the selection, and a click comes only with a release over the same
 * button, so the order of Press() and Release() matters throughout.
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
using uitest::Press;
using uitest::Release;
using uitest::Tap;
using uitest::Ui;

// Gives a missing object a name too, so the tables can expect "(none)" and a failure prints names
// instead of addresses.
std::string NameOf(const GameObject* o) {
  return o ? o->name() : "(none)";
}

// One screen with every kind of element a press can meet, all on a 720 x 1280 display.
class PressScene : public testing::Test {
 protected:
  // The order of creation is part of the setup: later siblings lie on top, so Cover has to be made
  // after Covered to block it.
  void SetUp() override {
    e = MakeEngine();
    Boot(*e, [this](Engine& en) {
      GameObject& ui = MakeCanvas(en);
      auto record = [this](GameObject& o) { clicks.push_back(o.name()); };
      // A spans x from -300 to -100 and B from -200 to 0. A press at -280 therefore meets A alone,
      // while -150 lies on both.
      MakeButton(en, ui, "A", {-200, 0}, {200, 100}, record);
      MakeButton(en, ui, "B", {-100, 0}, {200, 100}, record);  // later sibling: over A where they overlap
      MakeButton(en, ui, "Hidden", {200, 0}, {200, 100}, record).SetActive(false);
      // This button and ImageOff stay active and enabled; only their Image is altered. A miss on
      // them shows that a hit depends on the graphic, not on the Button.
      MakeButton(en, ui, "NoRaycast", {200, 200}, {200, 100}, record)
          .GetComponent<Image>()
          ->SetRaycastTarget(false);
      MakeButton(en, ui, "ImageOff", {-200, 200}, {200, 100}, record)
          .GetComponent<Image>()
          ->SetEnabled(false);
      // The zero scale sits on the parent alone, so InShrunk vanishes only if scale is carried
      // down to children.
      GameObject& shrunk = MakeElement(en, ui, "Shrunk", {200, -200}, {200, 100});
      shrunk.transform().SetLocalScale({0, 0, 0});
      MakeButton(en, shrunk, "InShrunk", {0, 0}, {200, 100}, record);
      GameObject& labelled = MakeButton(en, ui, "Labelled", {0, 400}, {300, 100}, record);
      MakeElement(en, labelled, "Label", {0, 0}, {280, 80}).AddComponent<Text>(TextDef{.text = "play"});
      MakeButton(en, ui, "Covered", {0, -200}, {200, 100}, record);
      MakeElement(en, ui, "Cover", {0, -200}, {220, 120}).AddComponent<Image>();
      GameObject& area = MakeElement(en, ui, "Area", {0, -450}, {720, 200});
      // Fully transparent, yet a press here still has to hit Area: catching a press does not
      // depend on alpha.
      area.AddComponent<Image>(ImageDef{.color = Color::Clear()});
      area.AddComponent<TouchArea>([this](GameObject& o) { areaLog.push_back("press " + o.name()); },
                                   [this](GameObject& o) { areaLog.push_back("release " + o.name()); });
      GameObject& locked = MakeButton(en, ui, "Locked", {250, 450}, {150, 100}, record);
      locked.GetComponent<Button>()->SetInteractable(false);
      GameObject& disabled = MakeButton(en, ui, "DisabledButton", {-250, 450}, {150, 100}, record);
      disabled.GetComponent<Button>()->SetEnabled(false);
    });
  }

  std::unique_ptr<Engine> e;
  std::vector<std::string> clicks;
  std::vector<std::string> areaLog;
};

TEST_F(PressScene, PressHitsTheTopmostCatchingElementAndSelectsOnlyButtons) {
  struct Case {
    const char* what;
    Vec2 point;
    // The topmost element that catches the press, which may differ from the selected one: at (0,
    // 400) Label is hit, and the selection goes up to its parent button, Labelled.
    const char* hit;
    const char* selected;
  };
  const Case cases[] = {
      {"A alone", At(-280, 0), "A", "A"},
      {"overlap: the later sibling wins", At(-150, 0), "B", "B"},
      {"a child label selects its button", At(0, 400), "Label", "Labelled"},
      {"inactive button is not there", At(200, 0), "(none)", "(none)"},
      {"graphic without raycast target", At(200, 200), "(none)", "(none)"},
      {"disabled graphic", At(-200, 200), "(none)", "(none)"},
      {"zero-scale parent", At(200, -200), "(none)", "(none)"},
      {"plain image over a button blocks it", At(0, -200), "Cover", "(none)"},
      {"touch area is never selected", At(0, -450), "Area", "(none)"},
      {"not interactable: blocks, selects nothing", At(250, 450), "Locked", "(none)"},
      {"disabled button: its image is a plain image", At(-250, 450), "DisabledButton", "(none)"},
      {"nothing", At(300, -100), "(none)", "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NameOf(Ui(*e).Raycast(c.point)), c.hit);
    Press(*e, c.point);
    EXPECT_EQ(NameOf(Ui(*e).CurrentSelected()), c.selected);
    // Ends the press so that the next case starts with the pointer up. The selection remains after
    // it, and the next press has to replace or clear it.
    Release(*e, c.point);
  }
}

TEST_F(PressScene, ButtonClicksOnReleaseOverTheSameButtonOnly) {
  struct Case {
    const char* what;
    Vec2 press, release;
    std::vector<std::string> clicks;
  };
  // A reaches from -50 to 50 in y, so (-290, 40) is still on it, while (-60, 0) is past its right
  // edge at -100 and lies on B only.
  const Case cases[] = {
      {"tap", At(-280, 0), At(-280, 0), {"A"}},
      {"release elsewhere on the same button", At(-280, 0), At(-290, 40), {"A"}},
      {"release on its child label", At(140, 400), At(0, 400), {"Labelled"}},
      {"release off the button", At(-280, 0), At(300, -100), {}},
      {"release over another button", At(-280, 0), At(-60, 0), {}},
      {"press outside, release over a button", At(300, -100), At(-280, 0), {}},
      {"not interactable", At(250, 450), At(250, 450), {}},
      {"covered button", At(0, -200), At(0, -200), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one scene, so clicks of the case before have to be dropped.
    clicks.clear();
    Press(*e, c.press);
    EXPECT_TRUE(clicks.empty()) << "clicks only on release";
    Release(*e, c.release);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(PressScene, TouchAreaHearsItsPressAndThatPressesReleaseAnywhere) {
  Press(*e, At(0, -450));
  EXPECT_EQ(areaLog, (std::vector<std::string>{"press Area"}));
  EXPECT_TRUE(e->Find("Area")->GetComponent<TouchArea>()->held());
  // Area spans y from -550 to -350, so this release is far outside it and can reach it only
  // because the press began there.
  Release(*e, At(0, 300));  // dragged off before lifting
  EXPECT_EQ(areaLog, (std::vector<std::string>{"press Area", "release Area"}));
  EXPECT_FALSE(e->Find("Area")->GetComponent<TouchArea>()->held());
  Tap(*e, At(-280, 0));  // a press elsewhere is not reported
  EXPECT_EQ(areaLog.size(), 2u);
}

TEST_F(PressScene, SelectionLastsUntilTheNextPressOrTheButtonGoesAway) {
  Tap(*e, At(-280, 0));
  EXPECT_EQ(NameOf(Ui(*e).CurrentSelected()), "A");
  e->Find("A")->SetActive(false);
  // No frame runs after SetActive(false), so the query itself must not return a button that is
  // inactive.
  EXPECT_EQ(Ui(*e).CurrentSelected(), nullptr);
  e->Find("A")->SetActive(true);
  Tap(*e, At(300, -100));  // a press on nothing clears it
  EXPECT_EQ(Ui(*e).CurrentSelected(), nullptr);
}

TEST_F(PressScene, ButtonGoneInactiveBeforeReleaseDoesNotClick) {
  Press(*e, At(-280, 0));
  // The button vanishes while the pointer is down; the release at the same point then finds no A
  // to complete the click.
  e->Find("A")->SetActive(false);
  Release(*e, At(-280, 0));
  EXPECT_TRUE(clicks.empty());
}

// Reads the selection where the game does: in its frame tick, on the frame of the press.
class SelectionProbe : public Behaviour {
 public:
  std::vector<std::string> seen;
  // Adds one entry per press. If the UI handled the press only after this tick, the two taps would
  // be seen one press late, as "(none)" and then "Setup Button".
  void OnTick() override {
    if (engine().input.PointerPressed())
      seen.push_back(NameOf(engine().GetSystem<UiSystem>()->CurrentSelected()));
  }
};

TEST(UiSelection, ATickOnThePressFrameSeesWhatThatPressSelected) {
  auto e = MakeEngine();
  Boot(*e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    MakeButton(en, ui, "Setup Button", {0, 0}, {200, 100});
    en.CreateObject("_Master").AddComponent<SelectionProbe>();
  });
  Tap(*e, At(0, 0));
  Tap(*e, At(0, 300));
  EXPECT_EQ(e->Find("_Master")->GetComponent<SelectionProbe>()->seen,
            (std::vector<std::string>{"Setup Button", "(none)"}));
}

TEST(UiSelection, HigherSortOrderCanvasCatchesFirstWhateverItsAge) {
  auto e = MakeEngine();
  std::vector<std::string> clicks;
  Boot(*e, [&](Engine& en) {
    // Made before UI, so by age alone it would lie underneath; sort order 10 against 0 has to put
    // it on top.
    GameObject& curtain = MakeCanvas(en, 0, 10, "Curtain");
    MakeElement(en, curtain, "Curtain Image", {0, 0}, {720, 1280}).AddComponent<Image>();
    GameObject& ui = MakeCanvas(en, 0, 0, "UI");
    MakeButton(en, ui, "Under", {0, 0}, {200, 100}, [&](GameObject& o) { clicks.push_back(o.name()); });
  });
  Tap(*e, At(0, 0));
  EXPECT_TRUE(clicks.empty());
  // With the curtain gone the same tap clicks Under, which proves that the curtain alone had
  // blocked it.
  e->Find("Curtain")->SetActive(false);
  Tap(*e, At(0, 0));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
}

TEST(UiSelection, HandlerMayDestroyItsOwnButton) {
  auto e = MakeEngine();
  int clicks = 0;
  Boot(*e, [&](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    MakeButton(en, ui, "Once", {0, 0}, {200, 100}, [&](GameObject& o) {
      ++clicks;
      // Runs while the click is still being delivered, so the UI must cope with its button being
      // destroyed from inside the handler.
      o.engine().Destroy(o);
    });
  });
  Tap(*e, At(0, 0));
  Tap(*e, At(0, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(e->Find("Once"), nullptr);
}

}  // namespace
}  // namespace engine
