// The menu headless (null renderer and audio): one frame with the game list open, and a load of
// the whole scene (its painted card art is cached after the first).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "game/content/audio/clip_library.h"
#include "game/flow/persistent_object.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_scene.h"
#include "game/support/headless_game.h"

namespace {

void Install(engine::Engine& e) {
  moxel::testing::AddAppHeadlessSystems(e);
  e.store.Write("GameOverCount", 1);
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) {
    moxel::BuildPersistentObject(en, moxel::testing::SharedClips());
  });
  e.scenes.Register(2, "Menu",
                    [](engine::Engine& en) { moxel::BuildMenuScene(en, moxel::testing::SharedClips()); });
  e.Boot(0);
}

// The timed frame on its own, so that a profiler can count the steady frames without the
// scene load and warm-up (callgrind --toggle-collect=*MeasuredFrame*).
[[gnu::noinline]] void MeasuredFrame(engine::Engine& e) {
  e.RunFrame(1.f / 60);
}

void BM_MenuFrameWithGameList(benchmark::State& state) {
  engine::Engine e;
  Install(e);
  // Headless as the executable runs it; the argument 1 collects the frame as a GPU would need it.
  e.GetSystem<engine::RenderSystem>()->collectHeadlessFrames = state.range(0) != 0;
  e.LoadSceneNow(2);
  e.RunFrame(1.f / 60);
  auto* menu = e.Find("MainMenu")->GetComponent<moxel::MainMenu>();
  menu->GUI_Button_ShowPanel(*e.Find("Button_GameList"));
  for (int i = 0; i < 60; ++i) e.RunFrame(1.f / 60);
  for (auto _ : state) MeasuredFrame(e);
  // What the last frame handed to the GPU.
  const auto& render = *e.GetSystem<engine::RenderSystem>();
  size_t vertices = 0;
  for (const engine::Batch2D& b : render.overlay().batches()) vertices += b.vertices.size();
  state.counters["instances"] = render.lastFrame().instances;
  state.counters["uiVertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_MenuFrameWithGameList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_MenuSceneLoad(benchmark::State& state) {
  engine::Engine e;
  Install(e);
  e.LoadSceneNow(2);
  for (auto _ : state) {
    e.LoadSceneNow(2);
    e.RunFrame(1.f / 60);
  }
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
