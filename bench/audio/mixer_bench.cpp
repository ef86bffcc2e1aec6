// Mixing one 60 Hz frame (735 samples at 44.1 kHz) with a number of playing sources, each with a
// looping main clip at an odd pitch (so every sample is interpolated) and two one-shots.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace {

// Times the mixer alone: each benchmark boots an engine whose one system is audio and then calls
// Advance directly, so no other frame work is measured. The sources exist only once Boot has run
// the scene builder, which is why the one-shots are started afterwards by walking the objects. The
// clips made here are shared by all sources of a run.
std::shared_ptr<engine::AudioClip> Sine(float hz, float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * 44100));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.1f * std::sin(6.2831853f * hz * static_cast<float>(i) / 44100);
  return engine::AudioClip::Make("sine", std::move(s), 44100);
}

void BM_MixFrame(benchmark::State& state) {
  engine::Engine e;
  auto& audio = e.AddSystem(std::make_unique<engine::AudioSystem>(e));
  const int sources = static_cast<int>(state.range(0));
  // One-shots do not loop, so their clip lasts 60 s while the looping bed needs only 2 s.
  auto bed = Sine(220, 2), hit = Sine(660, 60);
  e.scenes.Register(0, "Bench", [&](engine::Engine& en) {
    for (int i = 0; i < sources; ++i)
      en.CreateObject("s").AddComponent<engine::AudioSource>(
          engine::AudioSourceDef{.clip = bed, .pitch = 1.07f, .loop = true, .playOnAwake = true});
  });
  e.Boot(0);
  e.ForEachObject([&](engine::GameObject& o) {
    if (auto* s = o.GetComponent<engine::AudioSource>()) {
      s->PlayOneShot(hit);
      s->PlayOneShot(hit, 0.5f);
    }
  });
  for (auto _ : state) audio.Advance(1.f / 60, 1.f / 60);
  // Three voices per source: with 8 sources one iteration counts 735 * 8 * 3 = 17,640 samples.
  state.SetItemsProcessed(state.iterations() * 735 * sources * 3);  // voice samples
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(8)->Arg(32);

// Same call with 32 muted looping sources and no one-shots.
void BM_MixFrameMuted(benchmark::State& state) {
  engine::Engine e;
  auto& audio = e.AddSystem(std::make_unique<engine::AudioSystem>(e));
  auto bed = Sine(220, 2);
  e.scenes.Register(0, "Bench", [&](engine::Engine& en) {
    for (int i = 0; i < 32; ++i)
      en.CreateObject("s").AddComponent<engine::AudioSource>(
          engine::AudioSourceDef{.clip = bed, .mute = true, .loop = true, .playOnAwake = true});
  });
  e.Boot(0);
  for (auto _ : state) audio.Advance(1.f / 60, 1.f / 60);
}
BENCHMARK(BM_MixFrameMuted);

}  // namespace
