// One frame of Game 6 in play, slid by the built-in player, headless (null renderer and audio).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/content/audio/clip_library.h"
#include "game/flow/persistent_object.h"
#include "game/games/game6/game06_pilot.h"
#include "game/games/game6/game06_scene.h"
#include "game/run/game_manager.h"
#include "game/support/headless_game.h"

namespace {

// Times whole engine frames while the pilot plays the game scene, after an untimed warm-up. Scene
// 0 is booted first to build the persistent object, then scene 8 is loaded, and the pilot is
// switched on only after that. The score and play state are read once, after the timed loop.
void BM_Game6FrameInPlay(benchmark::State& state) {
  const moxel::ClipLibrary& clips = moxel::testing::SharedClips();
  engine::Engine e;
  moxel::testing::AddAppHeadlessSystems(e);
  auto& pilot = e.AddSystem(std::make_unique<moxel::Autopilot>(e));
  pilot.Register("Game_06", [] { return std::make_unique<moxel::Game06Pilot>(); });
  e.scenes.Register(0, "LogoScreen",
                    [&clips](engine::Engine& en) { moxel::BuildPersistentObject(en, clips); });
  e.scenes.Register(8, "Game_06", [&clips](engine::Engine& en) { moxel::BuildGame06Scene(en, clips); });
  e.Boot(0);
  e.LoadSceneNow(8);
  pilot.SetEnabled(true);
  // 300 frames, or 5 s of game time.
  for (int i = 0; i < 60 * 5; ++i) e.RunFrame(1.f / 60);  // into the slide
  for (auto _ : state) e.RunFrame(1.f / 60);
  auto* gm = e.Find("_Master")->GetComponent<moxel::GameManager>();
  state.counters["score"] = gm->currentScore;
  // Tells whether the run was still in play at the end, not throughout.
  state.counters["playing"] = gm->fsm.Is(moxel::GameManager::States::Play) ? 1 : 0;
}
BENCHMARK(BM_Game6FrameInPlay)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
