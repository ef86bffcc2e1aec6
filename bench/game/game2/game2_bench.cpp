// One frame of Game 2 in play, defended by the built-in player, headless (null renderer and audio).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/content/audio/clip_library.h"
#include "game/flow/persistent_object.h"
#include "game/games/game2/game02_pilot.h"
#include "game/games/game2/game02_scene.h"
#include "game/run/game_manager.h"
#include "game/support/headless_game.h"

namespace {

// Boots the persistent scene, loads the game over it and lets the pilot play, timing whole engine
// frames. The headless systems come from a shared helper and the pilot is added on top; the clips
// are a shared library that the scene builders reach by reference.
void BM_Game2FrameInPlay(benchmark::State& state) {
  const moxel::ClipLibrary& clips = moxel::testing::SharedClips();
  engine::Engine e;
  moxel::testing::AddAppHeadlessSystems(e);
  auto& pilot = e.AddSystem(std::make_unique<moxel::Autopilot>(e));
  pilot.Register("Game_02", [] { return std::make_unique<moxel::Game02Pilot>(); });
  e.scenes.Register(0, "LogoScreen",
                    [&clips](engine::Engine& en) { moxel::BuildPersistentObject(en, clips); });
  e.scenes.Register(4, "Game_02", [&clips](engine::Engine& en) { moxel::BuildGame02Scene(en, clips); });
  e.Boot(0);
  e.LoadSceneNow(4);
  pilot.SetEnabled(true);
  // 480 frames, 8 s of game time, run before timing starts.
  for (int i = 0; i < 60 * 8; ++i) e.RunFrame(1.f / 60);  // past the first volley
  for (auto _ : state) e.RunFrame(1.f / 60);
  auto* gm = e.Find("_Master")->GetComponent<moxel::GameManager>();
  state.counters["score"] = gm->currentScore;
  state.counters["playing"] = gm->fsm.Is(moxel::GameManager::States::Play) ? 1 : 0;
}
// 6000 timed frames cover a further 100 s of game time.
BENCHMARK(BM_Game2FrameInPlay)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
