// The opening cinematic headless (null renderer and audio): building its scene, and one frame
// averaged over the whole 44-second timeline.
#include <benchmark/benchmark.h>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/content/audio/clip_library.h"
#include "game/flow/persistent_object.h"
#include "game/opening/opening_scene.h"

namespace {

const moxel::ClipLibrary& Clips() {
  static const moxel::ClipLibrary clips = moxel::ClipLibrary::Build();
  return clips;
}

void Install(engine::Engine& e) {
  e.AddSystem(std::make_unique<engine::UiSystem>(e));
  e.AddSystem(std::make_unique<engine::TweenSystem>(e));
  e.AddSystem(std::make_unique<engine::AnimationSystem>(e));
  e.AddSystem(std::make_unique<engine::AudioSystem>(e, engine::AudioBackend::Null));
  e.AddSystem(std::make_unique<engine::RenderSystem>(e, engine::RenderBackend::Null));
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { moxel::BuildPersistentObject(en, Clips()); });
  e.scenes.Register(1, "Opening", [](engine::Engine& en) { moxel::BuildOpeningScene(en, Clips()); });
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
