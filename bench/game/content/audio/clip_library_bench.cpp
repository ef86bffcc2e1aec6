// Building the whole clip library, as the game does once at start-up.
#include <benchmark/benchmark.h>

#include "game/content/audio/clip_library.h"

namespace {

void BM_BuildClipLibrary(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  for (auto _ : state) {
    moxel::ClipLibrary lib = moxel::ClipLibrary::Build(rate);
    benchmark::DoNotOptimize(lib.openingMusic);
  }
}
BENCHMARK(BM_BuildClipLibrary)->Arg(44100)->Arg(22050)->Unit(benchmark::kMillisecond);

}  // namespace
