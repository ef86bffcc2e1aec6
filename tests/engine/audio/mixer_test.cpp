// The mixer and its sources on the null backend: what plays, for how long, and what the tap shows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio_test_util.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

using testing::kRate;
using testing::kStep;
using testing::LevelClip;
using testing::SineClip;
constexpr float kFrame = 1.f / 60.f;

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = &e.AddSystem(
        std::make_unique<AudioSystem>(e, AudioBackend::Null, AudioSettings{.sampleRate = kRate}));
    e.scenes.Register(0, "Test", [](Engine&) {});
    e.Boot(0);
    e.trace.SetSink([this](const nlohmann::json& j) {
      if (j["ev"] == "sound") sounds.push_back(j);
    });
  }

  AudioSource& MakeSource(const std::string& name, AudioSourceDef def = {}) {
    return e.CreateObject(name).AddComponent<AudioSource>(std::move(def));
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) e.RunFrame(kFrame);
  }
  // Frames until the source falls silent (capped).
  int FramesUntilDone(AudioSource& s, int cap = 600) {
    int n = 0;
    while (s.IsPlaying() && n < cap) {
      e.RunFrame(kFrame);
      ++n;
    }
    return n;
  }
  std::vector<float> Tap(int count) {
    std::vector<float> out;
    audio->GetOutputData(out, count);
    return out;
  }

  Engine e;
  AudioSystem* audio = nullptr;
  std::vector<nlohmann::json> sounds;
};

TEST_F(MixerTest, RendersExactlyTheRealTimeThatPassed) {
  Run(60);
  EXPECT_EQ(audio->SamplesRendered(), kRate);
  // A frozen game clock does not stop the sound.
  e.time.SetScale(0);
  Run(30);
  EXPECT_EQ(audio->SamplesRendered(), kRate * 3 / 2);
}

TEST_F(MixerTest, OneShotsLayerAndSum) {
  AudioSource& s = MakeSource("fx");
  s.PlayOneShot(LevelClip("a", 0.2f, 0.25f));
  s.PlayOneShot(LevelClip("b", 0.3f, 0.5f));
  EXPECT_EQ(s.OneShotCount(), 2);
  Run(6);
  for (float v : Tap(1000)) ASSERT_NEAR(v, 0.5f, kStep);
  // The short one ends, the long one goes on alone.
  Run(12);
  EXPECT_EQ(s.OneShotCount(), 1);
  for (float v : Tap(1000)) ASSERT_NEAR(v, 0.3f, kStep);
  EXPECT_EQ(FramesUntilDone(s), 12);
}

TEST_F(MixerTest, OneShotsLayerOverTheMainClipAndFollowItsVolume) {
  AudioSource& s = MakeSource("fx", {.clip = LevelClip("bed", 0.4f, 1), .volume = 0.5f});
  s.Play();
  s.PlayOneShot(LevelClip("hit", 0.4f, 1), 0.5f);
  Run(3);
  for (float v : Tap(500)) ASSERT_NEAR(v, 0.4f * 0.5f + 0.4f * 0.5f * 0.5f, kStep);
  s.SetVolume(1);
  Run(1);
  for (float v : Tap(500)) ASSERT_NEAR(v, 0.4f + 0.2f, kStep);
}

// The master bus: sums over the ceiling are held at it (never at full scale), quieter ones pass
// untouched, and after a loud hit the gain glides back instead of jumping.
TEST_F(MixerTest, TheLimiterHoldsTheBusUnderFullScale) {
  const float ceiling = AudioSettings{}.limiterCeiling;
  struct Case {
    float a, b;    // two layered levels
    float expect;  // what the tap shows while both play
  };
  for (const Case& c : {Case{0.7f, 0.7f, ceiling}, Case{1, 1, ceiling}, Case{0.4f, 0.4f, 0.8f},
                        Case{-0.9f, -0.9f, -ceiling}}) {
    SCOPED_TRACE(::testing::Message() << c.a << " + " << c.b);
    Engine fresh;
    auto& bus = fresh.AddSystem(
        std::make_unique<AudioSystem>(fresh, AudioBackend::Null, AudioSettings{.sampleRate = kRate}));
    fresh.scenes.Register(0, "Test", [](Engine&) {});
    fresh.Boot(0);
    auto& s = fresh.CreateObject("fx").AddComponent<AudioSource>();
    s.PlayOneShot(LevelClip("a", c.a, 0.2f));
    s.PlayOneShot(LevelClip("b", c.b, 0.2f));
    for (int i = 0; i < 3; ++i) fresh.RunFrame(kFrame);
    std::vector<float> out;
    bus.GetOutputData(out, 500);
    for (float v : out) ASSERT_NEAR(v, c.expect, kStep);
  }
}

TEST_F(MixerTest, TheLimiterRecoversAfterALoudHitAndTheMasterGainScales) {
  AudioSource& s = MakeSource("fx");
  s.PlayOneShot(LevelClip("crash", 1, 0.05f));
  s.PlayOneShot(LevelClip("crash", 1, 0.05f));
  s.PlayOneShot(LevelClip("bed", 0.5f, 2));
  Run(6);
  const std::vector<float> after = Tap(kRate / 20);
  EXPECT_LT(after.front(), 0.5f);  // still ducked just after the hit
  EXPECT_GT(after.back(), after.front());
  Run(60);
  for (float v : Tap(1000)) ASSERT_NEAR(v, 0.5f, 1e-4);
  audio->SetMasterGain(0.5f);
  Run(2);
  for (float v : Tap(500)) ASSERT_NEAR(v, 0.25f, 1e-4);
}

// Playing time by pitch and clip rate: pitch is a playback rate, a clip keeps its length in
// seconds whatever its own sample rate.
TEST_F(MixerTest, PlayingTimeFollowsPitch) {
  struct Case {
    float pitch;
    int clipRate;
    int frames;  // a 0.5 s clip at 60 frames a second
  };
  for (const Case& c : {Case{1, kRate, 30}, Case{2, kRate, 15}, Case{0.5f, kRate, 60}, Case{1, 22050, 30},
                        Case{2, 22050, 15}}) {
    SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " clip rate " << c.clipRate);
    AudioSource& s = MakeSource("s", {.clip = LevelClip("c", 0.1f, 0.5f, c.clipRate), .pitch = c.pitch});
    s.Play();
    EXPECT_EQ(FramesUntilDone(s), c.frames);
    EXPECT_EQ(s.TimePosition(), 0.f);
  }
}

TEST_F(MixerTest, PitchAppliesToOneShots) {
  AudioSource& s = MakeSource("bear", {.pitch = 2});
  s.PlayOneShot(LevelClip("tap", 0.1f, 0.5f));
  EXPECT_EQ(FramesUntilDone(s), 15);
}

TEST_F(MixerTest, MuteSilencesTheTapButTimeGoesOn) {
  AudioSource& s = MakeSource("music", {.clip = SineClip("m", 441, 0.5f, 1), .mute = true});
  s.Play();
  Run(30);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.TimePosition(), 0.5f, 1e-4);
  for (float v : Tap(4000)) ASSERT_EQ(v, 0.f);
  s.SetMute(false);
  Run(6);
  EXPECT_NEAR(testing::Rms(Tap(4410)), 0.5 / std::sqrt(2.0), 1e-3);
  // Ends on the same frame as it would have unmuted.
  EXPECT_EQ(FramesUntilDone(s), 24);
}

TEST_F(MixerTest, IsPlayingEndsWithTheClipUnlessLooping) {
  AudioSource& once = MakeSource("once", {.clip = LevelClip("c", 0.1f, 0.5f)});
  AudioSource& looped = MakeSource("looped", {.clip = LevelClip("c", 0.1f, 0.5f), .loop = true});
  once.Play();
  looped.Play();
  Run(29);
  EXPECT_TRUE(once.IsPlaying());
  Run(1);
  EXPECT_FALSE(once.IsPlaying());
  Run(95);  // 2.08 s in: the fifth pass of the loop
  EXPECT_TRUE(looped.IsPlaying());
  EXPECT_NEAR(looped.TimePosition(), 2.0833f - 2.f, 1e-3);
  for (float v : Tap(3000)) ASSERT_NEAR(v, 0.1f, kStep);
  // A loop turned off plays to its end.
  looped.SetLoop(false);
  EXPECT_EQ(FramesUntilDone(looped), 25);
}

TEST_F(MixerTest, TapShowsWhatPlays) {
  struct Case {
    float volume;
    double rms;
  };
  // 441 Hz is exactly 100 samples a period at 44.1 kHz: a whole number of periods in the window.
  for (const Case& c : {Case{1, 0.5 / std::sqrt(2.0)}, Case{0.5f, 0.25 / std::sqrt(2.0)}, Case{0, 0}}) {
    SCOPED_TRACE(::testing::Message() << "volume " << c.volume);
    AudioSource& s = MakeSource("tone", {.clip = SineClip("sine", 441, 0.5f, 1), .volume = c.volume});
    s.Play();
    Run(12);
    EXPECT_NEAR(testing::Rms(Tap(4410)), c.rms, 1e-3);
    s.Stop();
    Run(12);
    for (float v : Tap(8000)) ASSERT_EQ(v, 0.f);
  }
}

TEST_F(MixerTest, TapHoldsTheMostRecentSamplesOldestFirst) {
  std::vector<float> ramp(kRate);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / kRate;
  auto clip = AudioClip::Make("ramp", ramp, kRate);
  AudioSource& s = MakeSource("ramp", {.clip = clip});
  EXPECT_EQ(Tap(500), std::vector<float>(500, 0.f));  // nothing output yet
  s.Play();
  Run(1);  // 735 samples
  std::vector<float> t = Tap(1000);
  for (int i = 0; i < 265; ++i) ASSERT_EQ(t[i], 0.f);
  for (int i = 265; i < 1000; ++i) ASSERT_FLOAT_EQ(t[i], clip->Sample(i - 265));
  Run(1);
  EXPECT_FLOAT_EQ(Tap(1).back(), clip->Sample(2 * 735 - 1));
}

TEST_F(MixerTest, PlayRestartsAndStopSilencesEverything) {
  AudioSource& s = MakeSource("s", {.clip = LevelClip("bed", 0.1f, 1)});
  s.Play();
  Run(30);
  s.Play();
  EXPECT_EQ(s.TimePosition(), 0.f);
  s.PlayOneShot(LevelClip("hit", 0.1f, 1));
  Run(1);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.OneShotCount(), 0);
  Run(1);
  for (float v : Tap(735)) ASSERT_EQ(v, 0.f);
}

TEST_F(MixerTest, SeekingMovesThePlayingClip) {
  AudioSource& s = MakeSource("s", {.clip = LevelClip("c", 0.1f, 1)});
  s.SetTimePosition(0.5f);  // not playing: ignored
  s.Play();
  EXPECT_EQ(s.TimePosition(), 0.f);
  s.SetTimePosition(0.75f);
  EXPECT_FLOAT_EQ(s.TimePosition(), 0.75f);
  EXPECT_EQ(FramesUntilDone(s), 15);
}

TEST_F(MixerTest, OutOfRangeSettingsAreClamped) {
  AudioSource& s = MakeSource("s", {.clip = LevelClip("c", 0.5f, 0.5f), .volume = 3, .pitch = -1});
  EXPECT_EQ(s.volume(), 1.f);
  EXPECT_EQ(s.pitch(), 0.f);
  s.Play();
  Run(60);  // pitch 0 holds the clip where it is
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(s.TimePosition(), 0.f);
  s.SetVolume(-2);
  EXPECT_EQ(s.volume(), 0.f);
}

TEST_F(MixerTest, InactiveSourcesDoNotPlayAndDeactivationStops) {
  AudioSource& s = MakeSource("s", {.clip = LevelClip("c", 0.1f, 5)});
  s.Play();
  s.PlayOneShot(LevelClip("o", 0.1f, 5));
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  s.PlayOneShot(LevelClip("o", 0.1f, 1));
  EXPECT_FALSE(s.IsPlaying());
  s.gameObject().SetActive(true);  // no playOnAwake: stays quiet
  EXPECT_FALSE(s.IsPlaying());
  s.SetEnabled(false);
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(MixerTest, PlayOnAwakeStartsOnEveryActivation) {
  AudioSource* s = nullptr;
  e.scenes.Register(1, "Awake", [&](Engine& en) {
    s = &en.CreateObject("warning").AddComponent<AudioSource>(
        AudioSourceDef{.clip = LevelClip("alarm", 0.1f, 0.5f), .playOnAwake = true});
  });
  e.LoadSceneNow(1);
  EXPECT_TRUE(s->IsPlaying());
  Run(40);
  EXPECT_FALSE(s->IsPlaying());
  s->gameObject().SetActive(false);
  s->gameObject().SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(s->TimePosition(), 0.f);
}

TEST_F(MixerTest, ChangingTheClipStopsIt) {
  auto first = LevelClip("first", 0.1f, 1);
  AudioSource& s = MakeSource("music", {.clip = first});
  s.Play();
  s.SetClip(first);  // the same clip: keeps playing
  EXPECT_TRUE(s.IsPlaying());
  s.SetClip(LevelClip("second", 0.2f, 1));
  EXPECT_FALSE(s.IsPlaying());
  s.Play();
  Run(1);
  EXPECT_NEAR(Tap(1).back(), 0.2f, kStep);
}

TEST_F(MixerTest, DestroyedSourcesLeaveTheMix) {
  AudioSource& s = MakeSource("s", {.clip = LevelClip("c", 0.3f, 5), .loop = true});
  s.Play();
  Run(1);
  e.Destroy(s.gameObject());
  Run(1);  // destroyed at the end of this frame
  Run(1);
  for (float v : Tap(735)) ASSERT_EQ(v, 0.f);
}

TEST_F(MixerTest, ClipsKeepPlayingWhenTheSourceDropsThem) {
  auto clip = LevelClip("c", 0.1f, 0.5f);
  AudioSource& s = MakeSource("s");
  s.PlayOneShot(clip);
  std::weak_ptr<AudioClip> watch = clip;
  clip.reset();
  EXPECT_FALSE(watch.expired());  // the voice holds it
  EXPECT_EQ(FramesUntilDone(s), 30);
  EXPECT_TRUE(watch.expired());
}

TEST_F(MixerTest, NothingToPlayIsIgnored) {
  AudioSource& s = MakeSource("s");
  s.Play();
  s.PlayOneShot(nullptr);
  EXPECT_FALSE(s.IsPlaying());
  auto empty = AudioClip::Make("empty", {}, kRate);
  s.PlayOneShot(empty);
  s.SetClip(empty);
  s.SetLoop(true);
  s.Play();
  Run(1);
  EXPECT_FALSE(s.IsPlaying());
}

// The trace: one event per call that really starts or stops something.
TEST_F(MixerTest, TracesSoundsThatReallyStartOrStop) {
  auto music = LevelClip("music01", 0.1f, 0.2f);
  AudioSource& named = MakeSource("Music Obj", {.clip = music, .traceName = "music"});
  AudioSource& plain = MakeSource("Bear", {.mute = true});
  named.Stop();  // nothing playing: no event
  named.Play();
  plain.PlayOneShot(LevelClip("tap", 0.1f, 0.1f));  // muted still starts
  named.Stop();
  named.Stop();
  named.Play();
  Run(30);  // both run out by themselves: no event
  plain.Stop();
  auto event = [](const char* source, const char* clip, const char* action) {
    return nlohmann::json{{"source", source}, {"clip", clip}, {"action", action}};
  };
  std::vector<nlohmann::json> got;
  for (auto& j : sounds)
    got.push_back({{"source", j["source"]}, {"clip", j["clip"]}, {"action", j["action"]}});
  EXPECT_EQ(got, (std::vector<nlohmann::json>{
                     event("music", "music01", "play"), event("Bear", "tap", "oneshot"),
                     event("music", "music01", "stop"), event("music", "music01", "play")}));
}

TEST_F(MixerTest, TracesStopsByClipChangeAndDeactivation) {
  AudioSource& s = MakeSource("fx", {.clip = LevelClip("a", 0.1f, 1)});
  s.Play();
  s.SetClip(LevelClip("b", 0.1f, 1));
  s.PlayOneShot(LevelClip("hit", 0.1f, 1));
  s.gameObject().SetActive(false);
  s.gameObject().SetActive(false);
  ASSERT_EQ(sounds.size(), 4u);
  EXPECT_EQ(sounds[1]["clip"], "a");
  EXPECT_EQ(sounds[1]["action"], "stop");
  EXPECT_EQ(sounds[3]["clip"], "hit");
  EXPECT_EQ(sounds[3]["action"], "stop");
}

TEST(AudioWithoutMixer, SourcesStillWork) {
  // Sources made before the mixer joins pick it up when they first play.
  Engine e;
  e.scenes.Register(0, "Test", [](Engine&) {});
  e.Boot(0);
  AudioSource& s =
      e.CreateObject("s").AddComponent<AudioSource>(AudioSourceDef{.clip = LevelClip("c", 0.1f, 0.5f)});
  auto& audio = e.AddSystem(std::make_unique<AudioSystem>(e));
  s.Play();
  for (int i = 0; i < 30; ++i) e.RunFrame(kFrame);
  EXPECT_FALSE(s.IsPlaying());
  std::vector<float> tap;
  audio.GetOutputData(tap, 100);
  EXPECT_NEAR(tap.back(), 0.1f, kStep);
}

}  // namespace
}  // namespace engine
