// The interface's kept overlay through real play: in the menu with its sliding panels, paging and
// taps, and in every game under its pilot through the ready screen, play and the results, every
// frame leaves exactly what a fresh fill of that frame makes.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "game/autopilot/autopilot.h"
#include "game/games/game_catalogue.h"
#include "game/menu/main_menu.h"
#include "game/scenes.h"
#include "game/support/headless_game.h"
#include "tests/engine/ui/fresh_fill.h"

namespace moxel::testing {
namespace {

struct Watched {
  engine::Engine e;
  engine::uitest::Witness witness;
  Watched() {
    AddHeadlessSystems(e);
    e.GetSystem<engine::RenderSystem>()->collectHeadlessFrames = true;
    RegisterScenes(e);
    e.store.Write("GameOverCount", 1);
    e.Boot(0);
    witness.engine = &e;
    e.GetSystem<engine::RenderSystem>()->AddOverlaySource(&witness);
  }
  ~Watched() { e.GetSystem<engine::RenderSystem>()->RemoveOverlaySource(&witness); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
  }
  void TapAt(engine::Vec2 p) {
    e.input.QueuePress(p);
    e.input.QueueRelease();
    Frames(2);
  }
};

TEST(KeptInterface, MenuPanelsPagesAndTaps) {
  Watched w;
  w.e.LoadSceneNow(2);
  w.Frames(30);
  auto* menu = w.e.Find("MainMenu")->GetComponent<MainMenu>();
  menu->GUI_Button_ShowPanel(*w.e.Find("Button_GameList"));
  w.Frames(40);
  for (int page : {1, 3, 5, 2, 0}) {
    menu->scrollScript->MoveToPage(page);
    w.Frames(25);
  }
  // Presses on the list (a card, the page dots' row) and a drag across it.
  w.TapAt({540, 960});
  w.Frames(30);
  w.e.input.QueuePress({800, 1000});
  for (int i = 1; i <= 10; ++i) {
    w.e.input.QueueMove({800.f - 50.f * i, 1000});
    w.Frames(1);
  }
  w.e.input.QueueRelease();
  w.Frames(60);
  EXPECT_EQ(w.witness.failure, "");
  EXPECT_GT(w.witness.frames, 250);
}

TEST(KeptInterface, EveryGameUnderItsPilot) {
  for (const GameInfo& game : Games()) {
    if (!game.pilot) continue;
    SCOPED_TRACE(game.sceneName);
    Watched w;
    w.e.LoadSceneNow(game.buildIndex);
    w.e.GetSystem<Autopilot>()->SetEnabled(true);
    w.Frames(60 * 40);
    EXPECT_EQ(w.witness.failure, "");
  }
}

}  // namespace
}  // namespace moxel::testing
