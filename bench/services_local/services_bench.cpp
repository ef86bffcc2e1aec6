// Local services: a score report is a committed SQLite write on the main thread; an open
// screen fills the overlay every frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/services_local/local_services.h"

namespace {

struct Bench {
  Bench() {
    const auto folder = std::filesystem::temp_directory_path() / "moxel-bench-services";
    std::filesystem::remove_all(folder);
    services = engine::InstallLocalServices(e);
    e.AddSystem(std::make_unique<engine::RenderSystem>(e, engine::RenderBackend::Null));
    e.store.Open((folder / "settings.db").string(), nullptr);
    e.scenes.Register(0, "Bench", [](engine::Engine&) {});
    e.Boot(0);
    services.gameService->Activate();
    services.gameService->Authenticate(nullptr);
  }
  engine::Engine e;
  engine::LocalServices services;
};

void BM_ReportScore(benchmark::State& state) {
  Bench b;
  int64_t score = 0;
  for (auto _ : state) b.services.gameService->ReportScore(++score, "board", nullptr);
}
BENCHMARK(BM_ReportScore)->Unit(benchmark::kMicrosecond);

// A frame with the leaderboards screen open (ten rows of text), headless.
void BM_FrameWithLeaderboards(benchmark::State& state) {
  Bench b;
  std::vector<engine::ServiceEntry> boards;
  for (int i = 0; i < 10; ++i)
    boards.push_back({"board" + std::to_string(i), "Leaderboard " + std::to_string(i)});
  b.services.gameService->SetCatalog(boards, {});
  b.services.gameService->ShowAllLeaderboards();
  for (auto _ : state) b.e.RunFrame(1.f / 60);
}
BENCHMARK(BM_FrameWithLeaderboards)->Unit(benchmark::kMicrosecond);

// The same frame with nothing open, for comparison.
void BM_FrameIdle(benchmark::State& state) {
  Bench b;
  for (auto _ : state) b.e.RunFrame(1.f / 60);
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
