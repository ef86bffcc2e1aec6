// Attract mode: in every game, once a run has ended and its results are counted, the pilot
// presses the results' restart button and the next run begins, through a person's inputs.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/games/game_catalogue.h"
#include "game/run/game_manager.h"
#include "game/support/headless_game.h"

namespace moxel {
namespace {

using S = GameManager::States;

GameManager* Manager(engine::Engine& e) {
  engine::GameObject* master = e.Find("_Master");
  return master ? master->GetComponent<GameManager>() : nullptr;
}

// Runs until the run manager of the scene is in `state` or the simulated seconds run out.
bool RunUntil(engine::Engine& e, S state, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    e.RunFrame(1.f / 60);
    if (GameManager* gm = Manager(e); gm && gm->fsm.Is(state)) return true;
  }
  return false;
}

TEST(AttractMode, EveryPilotPlaysAgainAfterTheResults) {
  for (const GameInfo& game : Games()) {
    SCOPED_TRACE(game.sceneName);
    engine::Engine e;
    testing::AddHeadlessSystems(e);
    RegisterScenes(e);
    e.Boot(0);  // the logo scene makes the objects that live across scenes
    e.LoadSceneNow(game.buildIndex);
    e.GetSystem<Autopilot>()->SetEnabled(true);
    ASSERT_TRUE(RunUntil(e, S::Play, 10)) << "the pilot starts the first run";
    Manager(e)->fsm.ChangeState(S::GameOver);  // the run ends as a crash would end it
    // The restart reloads the scene: its new run manager waits on the ready screen first.
    ASSERT_TRUE(RunUntil(e, S::Init, 30)) << "the pilot presses the restart button";
    EXPECT_TRUE(RunUntil(e, S::Play, 10)) << "and starts the next run";
  }
}

// Switched off at any moment of a run, every pilot leaves no finger down (Game 3's holds one
// for the whole run to steer).
TEST(AttractMode, EveryPilotSwitchedOffInPlayLeavesNoFingerDown) {
  for (const GameInfo& game : Games()) {
    SCOPED_TRACE(game.sceneName);
    engine::Engine e;
    testing::AddHeadlessSystems(e);
    RegisterScenes(e);
    e.Boot(0);
    e.LoadSceneNow(game.buildIndex);
    auto* pilot = e.GetSystem<Autopilot>();
    pilot->SetEnabled(true);
    ASSERT_TRUE(RunUntil(e, S::Play, 10));
    bool held = false;
    for (int i = 0; i < 3 * 60; ++i) {
      e.RunFrame(1.f / 60);
      if (e.input.PointerHeld()) {
        held = true;
        break;
      }
    }
    if (!held) continue;  // this pilot's taps are shorter than a frame's look
    pilot->SetEnabled(false);
    e.RunFrame(1.f / 60);
    EXPECT_FALSE(e.input.PointerHeld());
  }
}

}  // namespace
}  // namespace moxel
