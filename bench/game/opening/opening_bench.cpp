// The opening cinematic headless (null renderer and audio): building its scene, and one frame
// averaged over the whole 44-second timeline.
#include <benchmark/benchmark.h>

#include "game/support/headless_game.h"

#include "engine/core/engine.h"
#include "game/content/audio/clip_library.h"
#include "game/flow/persistent_object.h"
#include "game/opening/opening_scene.h"

namespace {

void Install(engine::Engine& e) {
  moxel::testing::AddAppHeadlessSystems(e);
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { moxel::BuildPersistentObject(en, moxel::testing::SharedClips()); });
  e.scenes.Register(1, "Opening", [](engine::Engine& en) { moxel::BuildOpeningScene(en, moxel::testing::SharedClips()); });
  e.scenes.Register(2, "Menu", [](engine::Engine&) {});
  e.Boot(0);
}

void BM_OpeningSceneBuild(benchmark::State& state) {
  engine::Engine e;
  Install(e);
  for (auto _ : state) e.LoadSceneNow(1);
}
BENCHMARK(BM_OpeningSceneBuild)->Unit(benchmark::kMillisecond);

void BM_OpeningFrame(benchmark::State& state) {
  engine::Engine e;
  Install(e);
  e.LoadSceneNow(1);
  long frames = 0;
  for (auto _ : state) {
    e.RunFrame(1.f / 60);
    if (e.scenes.ActiveIndex() != 1) {  // the timeline ended: show it again
      state.PauseTiming();
      e.LoadSceneNow(1);
      state.ResumeTiming();
    }
    ++frames;
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_OpeningFrame)->Unit(benchmark::kMicrosecond)->Iterations(2700);

}  // namespace
