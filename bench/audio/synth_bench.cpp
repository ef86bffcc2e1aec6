// Start-up cost of the synthesized sounds: a short effect and an eight-second music loop.
#include <benchmark/benchmark.h>

#include "engine/audio/synth.h"

namespace {

// Times the synthesizer on one filtered, normalized tone and on a whole melody. The synth and the
// melody definition are set up before the timed loops, so only the rendering of samples counts.
void BM_SynthEffect(benchmark::State& state) {
  const engine::Synth synth;
  for (auto _ : state) {
    // Rendered anew each pass because the two steps below change the buffer in place.
    auto s =
        synth.Tone({.wave = engine::Wave::Triangle, .frequency = 660, .endFrequency = 990, .seconds = 0.15f});
    synth.LowPass(s, 4000);
    engine::Synth::Normalize(s, 0.8f);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_SynthEffect);

void BM_SynthMusicLoop(benchmark::State& state) {
  const engine::Synth synth;
  engine::MelodyDef def{
      .tempo = 120, .wave = engine::Wave::Triangle, .vibratoRate = 5, .vibratoDepth = 0.1f, .loopable = true};
  const char* line[] = {"C5", "E5", "G5", "E5", "F5", "A5", "G5", "R"};
  // Eight half-beat entries fill a four-beat bar.
  for (int bar = 0; bar < 4; ++bar)
    for (const char* n : line) def.notes.emplace_back(n, 0.5f);  // 16 beats: 8 s
  for (auto _ : state) {
    auto s = synth.Melody(def);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_SynthMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
