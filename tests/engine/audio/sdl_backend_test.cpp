// The SDL backend with the dummy driver (no sound hardware), and the fallback when no device opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "audio_test_util.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

class ScopedDriver {
 public:
  // The old value is copied into a string before setenv runs, because the pointer getenv returned
  // may stop being valid once the environment changes.
  explicit ScopedDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old, had_ = true;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  // had_ keeps an unset variable apart from one set to an empty string, so the next test finds the
  // environment as it was. Both tests declare the driver before the Engine, so the engine is torn
  // down first, with the variable still in place.
  ~ScopedDriver() { had_ ? setenv("SDL_AUDIODRIVER", old_.c_str(), 1) : unsetenv("SDL_AUDIODRIVER"); }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(SdlBackend, PlaysOnTheSimulatedClockLikeTheNullBackend) {
  ScopedDriver driver("dummy");
  Engine e;
  auto& audio = e.AddSystem(std::make_unique<AudioSystem>(e, AudioBackend::Sdl));
  ASSERT_EQ(audio.Backend(), AudioBackend::Sdl);
  ASSERT_GT(audio.SampleRate(), 0);
  e.scenes.Register(0, "Test", [](Engine&) {});
  e.Boot(0);
  const float hz = audio.SampleRate() / 100.f;  // 100 samples a period, whatever the device rate
  AudioSource& s = e.CreateObject("s").AddComponent<AudioSource>(
      AudioSourceDef{.clip = testing::SineClip("sine", hz, 0.5f, 0.5f, audio.SampleRate())});
  s.Play();
  int frames = 0;
  std::vector<float> tap;
  while (s.IsPlaying() && frames < 100) {
    e.RunFrame(1.f / 60);
    // Ten frames are a sixth of a second, 7350 samples at 44100 Hz, so the 4000 asked for have all
    // been played by then. Whole periods keep the RMS free of the phase where the tap starts.
    if (++frames == 10) audio.GetOutputData(tap, 4000);  // 40 whole periods
  }
  // Half a second of clip at 60 frames a second is 30 frames.
  EXPECT_EQ(frames, 30);
  EXPECT_NEAR(testing::Rms(tap), 0.5 / std::sqrt(2.0), 2e-3);
}

TEST(SdlBackend, FallsBackToNullWithAWarning) {
  ScopedDriver driver("no_such_driver");
  Engine e;
  e.log.SetQuiet(true);
  std::vector<nlohmann::json> logs;
  e.trace.SetSink([&](const nlohmann::json& j) {
    if (j["ev"] == "log") logs.push_back(j);
  });
  auto& audio = e.AddSystem(std::make_unique<AudioSystem>(e, AudioBackend::Sdl));
  EXPECT_EQ(audio.Backend(), AudioBackend::Null);
  EXPECT_EQ(audio.SampleRate(), 44100);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0]["level"], "warning");
}

}  // namespace
}  // namespace engine
