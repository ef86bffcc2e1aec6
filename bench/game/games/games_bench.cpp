// Every game of the catalogue in play under its built-in player, headless (null renderer and
// audio): one frame's cost, and the same frame with the scene collected for drawing as a real
// renderer would need it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "game/autopilot/autopilot.h"
#include "game/games/game_catalogue.h"
#include "game/run/game_manager.h"
#include "game/scenes.h"
#include "game/support/headless_game.h"

namespace {

constexpr int kWarmUpFrames = 60 * 8;  // past the ready screen and the first obstacles

// What the last frame handed to the GPU: instances drawn and culled, overlay triangles.
void ReportDrawCounts(benchmark::State& state, const engine::RenderSystem& render) {
  size_t vertices = 0;
  for (const engine::Batch2D& b : render.overlay().batches()) vertices += b.vertices.size();
  state.counters["instances"] = render.lastFrame().instances;
  state.counters["culled"] = render.lastFrame().culled;
  state.counters["cameras"] = render.lastFrame().cameras;
  state.counters["uiVertices"] = static_cast<double>(vertices);
}

// The timed frame on its own, so that a profiler can count the steady frames without the
// scene load and warm-up (callgrind --toggle-collect=*MeasuredFrame*).
[[gnu::noinline]] void MeasuredFrame(engine::Engine& e) {
  e.RunFrame(1.f / 60);
}

void GameFrame(benchmark::State& state, const moxel::GameInfo* game, bool drawCollection) {
  engine::Engine e;
  moxel::testing::AddAppHeadlessSystems(e);
  e.GetSystem<engine::RenderSystem>()->collectHeadlessFrames = drawCollection;
  moxel::RegisterScenes(e);
  e.store.Write("GameOverCount", 1);
  e.Boot(0);
  e.LoadSceneNow(game->buildIndex);
  e.GetSystem<moxel::Autopilot>()->SetEnabled(true);
  for (int i = 0; i < kWarmUpFrames; ++i) e.RunFrame(1.f / 60);
  for (auto _ : state) MeasuredFrame(e);
  auto* master = e.Find("_Master");
  auto* gm = master ? master->GetComponent<moxel::GameManager>() : nullptr;
  state.counters["playing"] = gm && gm->fsm.Is(moxel::GameManager::States::Play) ? 1 : 0;
  ReportDrawCounts(state, *e.GetSystem<engine::RenderSystem>());
}

// Registered from main: the catalogue is only safe to read once static initialization is over.
void RegisterGames() {
  for (const moxel::GameInfo& game : moxel::Games()) {
    if (!game.pilot) continue;
    for (const bool draw : {false, true}) {
      const std::string name =
          std::string(draw ? "BM_GameFrameWithDrawCollection/" : "BM_GameFrameInPlay/") + game.sceneName;
      benchmark::RegisterBenchmark(name.c_str(), GameFrame, &game, draw)
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(3000);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterGames();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
