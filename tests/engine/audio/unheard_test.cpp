// Sound nobody hears: lazy clips and a null backend that moves voices on without mixing them
// must end, loop and seek exactly where a mixing run does.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "audio_test_util.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

using testing::kRate;
using testing::SineClip;
constexpr float kFrame = 1.f / 60.f;

// One engine with a null backend and a single source, so two rigs can run the same steps side by
// side. The engine owns the system and the component; the raw pointers are good only as long as
// the rig.
struct Rig {
  explicit Rig(bool mix) {
    // The mix flag is the only difference between the rigs. Without it the null backend moves
    // voices on and computes no samples.
    audio = &e.AddSystem(std::make_unique<AudioSystem>(
        e, AudioBackend::Null, AudioSettings{.sampleRate = kRate, .mixWithoutDevice = mix}));
    e.scenes.Register(0, "Test", [](Engine&) {});
    e.Boot(0);
    source = &e.CreateObject("s").AddComponent<AudioSource>();
  }
  Engine e;
  AudioSystem* audio = nullptr;
  AudioSource* source = nullptr;
};

struct Case {
  const char* name;
  float pitch;
  float volume;
  bool loop;
  float seekTo;  // seconds; below 0: no seek
  int clipRate;  // the output's rate steps on the 2^-32 grid, where whole blocks move in one go
};

TEST(UnheardAudio, VoicesMoveAsInAMixedRun) {
  const Case cases[] = {
      // Another rate than the output's: a step off the grid, walked sample by sample.
      {"plain", 1, 1, false, -1, 32000},
      {"odd pitch", 1.37f, 0.8f, false, -1, 32000},
      {"low pitch", 0.61f, 1, false, -1, 32000},
      {"looping", 1.19f, 1, true, -1, 32000},
      {"muted", 1.3f, 0, false, -1, 32000},
      {"seek", 0.97f, 1, false, 0.123456f, 32000},
      // The output's rate: float pitches step on the grid.
      {"same rate", 1, 1, false, -1, kRate},
      {"same rate, odd pitch", 1.37f, 0.8f, false, -1, kRate},
      {"same rate, low pitch", 0.61f, 1, false, -1, kRate},
      {"same rate, looping", 1.19f, 1, true, -1, kRate},
      {"same rate, seek", 0.97f, 1, false, 0.123456f, kRate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = SineClip("c", 440, 0.5f, 0.7f, c.clipRate);
    Rig mixed(true), unheard(false);
    // Checks the premise first: if both rigs mixed, or neither did, the comparison below would
    // prove nothing.
    ASSERT_TRUE(mixed.audio->Mixing());
    ASSERT_FALSE(unheard.audio->Mixing());
    for (Rig* r : {&mixed, &unheard}) {
      r->source->SetClip(clip);
      r->source->SetPitch(c.pitch);
      r->source->SetVolume(c.volume);
      r->source->SetLoop(c.loop);
      r->source->Play();
      // A one-shot of the same clip runs next to the main voice, so both kinds of voice are
      // compared.
      r->source->PlayOneShot(clip, 0.5f);
      if (c.seekTo >= 0) r->source->SetTimePosition(c.seekTo);
    }
    // 200 frames are 3.3 s. The slowest case needs 0.7 / 0.61 = 1.15 s, so unlooped voices end
    // well within the run, and the looping ones wrap at least five times.
    for (int f = 0; f < 200; ++f) {
      mixed.e.RunFrame(kFrame);
      unheard.e.RunFrame(kFrame);
      ASSERT_EQ(mixed.source->IsPlaying(), unheard.source->IsPlaying()) << "frame " << f;
      ASSERT_EQ(mixed.source->OneShotCount(), unheard.source->OneShotCount()) << "frame " << f;
      // Positions are compared exactly, without a margin, because a small rounding difference
      // would grow frame by frame and in the end move a loop or an ending.
      ASSERT_EQ(mixed.source->TimePosition(), unheard.source->TimePosition()) << "frame " << f;
    }
    EXPECT_EQ(mixed.audio->SamplesRendered(), unheard.audio->SamplesRendered());
  }
}

TEST(UnheardAudio, TheTapStaysSilentUntilWatched) {
  Rig r(false);
  r.source->SetClip(SineClip("c", 440, 0.5f, 2));
  r.source->Play();
  r.e.RunFrame(kFrame);
  std::vector<float> out;
  r.audio->GetOutputData(out, 500);
  EXPECT_EQ(testing::Peak(out), 0.f);
  // Nothing was mixed before this call, so the tap had only zeros to give. Watching turns mixing
  // on for the frames that follow, even on a rig made without it.
  r.audio->WatchOutput();
  r.e.RunFrame(kFrame);
  r.audio->GetOutputData(out, 500);
  EXPECT_GT(testing::Peak(out), 0.3f);
}

TEST(LazyClip, RendersOnceOnFirstNeedFromAnyThread) {
  // Atomic because the render function may run on whichever thread comes first.
  std::atomic<int> renders{0};
  auto clip = AudioClip::MakeLazy(
      "lazy",
      [&renders] {
        ++renders;
        return std::vector<float>(1000, 0.25f);
      },
      kRate);
  // Making the clip and asking its name must not trigger the render.
  EXPECT_FALSE(clip->Prepared());
  EXPECT_EQ(clip->name(), "lazy");
  EXPECT_EQ(renders.load(), 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back([&clip] { clip->Prepare(); });
  // The main thread joins the race as a fifth caller: the sample count needs the samples, so it
  // renders them or waits for the thread that does.
  EXPECT_EQ(clip->SampleCount(), 1000);
  for (auto& t : threads) t.join();
  EXPECT_TRUE(clip->Prepared());
  EXPECT_EQ(renders.load(), 1);
  EXPECT_EQ(clip->pcm()[999], AudioClip::Quantize(0.25f));
}

TEST(LazyClip, PlaysLikeAClipMadeAtOnce) {
  Rig a(true), b(true);
  auto eager = SineClip("c", 330, 0.5f, 0.3f);
  // The lambda holds its own handle to the eager clip. Its samples go from 16 bits to float and
  // back again, and must come out the same for the outputs to be equal.
  auto lazy = AudioClip::MakeLazy(
      "c", [eager] { return eager->ToFloat(); }, kRate);
  a.source->PlayOneShot(eager);
  b.source->PlayOneShot(lazy);
  a.e.RunFrame(kFrame);
  b.e.RunFrame(kFrame);
  std::vector<float> outA, outB;
  a.audio->GetOutputData(outA, 700);
  b.audio->GetOutputData(outB, 700);
  EXPECT_EQ(outA, outB);
}

}  // namespace
}  // namespace engine
