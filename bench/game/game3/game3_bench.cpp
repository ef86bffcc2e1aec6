// One frame of Game 3 in play, bounced through by the built-in player, headless (null renderer and
// audio): the stream of stones, the landing rays, the steering and the run manager.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/content/audio/clip_library.h"
#include "game/flow/persistent_object.h"
#include "game/games/game3/game03_pilot.h"
#include "game/games/game3/game03_scene.h"
#include "game/run/game_manager.h"
#include "game/support/headless_game.h"

namespace {

void BM_Game3FrameInPlay(benchmark::State& state) {
  const moxel::ClipLibrary& clips = moxel::testing::SharedClips();
  engine::Engine e;
  moxel::testing::AddAppHeadlessSystems(e);
  auto& pilot = e.AddSystem(std::make_unique<moxel::Autopilot>(e));
  pilot.Register("Game_03", [] { return std::make_unique<moxel::Game03Pilot>(); });
  e.scenes.Register(0, "LogoScreen",
                    [&clips](engine::Engine& en) { moxel::BuildPersistentObject(en, clips); });
  e.scenes.Register(5, "Game_03", [&clips](engine::Engine& en) { moxel::BuildGame03Scene(en, clips); });
  e.Boot(0);
  e.LoadSceneNow(5);
  pilot.SetEnabled(true);
  for (int i = 0; i < 60 * 5; ++i) e.RunFrame(1.f / 60);  // into the run
  for (auto _ : state) e.RunFrame(1.f / 60);
  auto* gm = e.Find("_Master")->GetComponent<moxel::GameManager>();
  state.counters["score"] = gm->currentScore;
  state.counters["playing"] = gm->fsm.Is(moxel::GameManager::States::Play) ? 1 : 0;
}
BENCHMARK(BM_Game3FrameInPlay)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
