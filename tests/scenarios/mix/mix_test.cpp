// The mix never reaches full scale: the real game plays a scripted evening (menu music, presses,
// a purchase jingle, a run with its hits and the results count) and every sample that leaves the
// mixer is read back from the output tap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "game/game.h"

namespace {

namespace fs = std::filesystem;

struct Meter {
  float peak = 0;
  int64_t samples = 0;
};

// Reads what the mixer rendered since the last frame (it runs after the audio system).
class PeakMeter : public engine::System {
 public:
  PeakMeter(engine::AudioSystem& audio, Meter& meter) : audio_(audio), meter_(meter) { audio_.WatchOutput(); }
  void Advance(float, float) override {
    const int64_t now = audio_.SamplesRendered();
    const int fresh = static_cast<int>(now - seen_);
    seen_ = now;
    if (fresh <= 0) return;
    audio_.GetOutputData(buffer_, fresh);
    for (float v : buffer_) meter_.peak = std::max(meter_.peak, std::fabs(v));
    meter_.samples += fresh;
  }

 private:
  engine::AudioSystem& audio_;
  Meter& meter_;
  int64_t seen_ = 0;
  std::vector<float> buffer_;
};

TEST(Mix, AScriptedEveningStaysUnderFullScale) {
  const fs::path dir = fs::temp_directory_path() / ("moxel-mix-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string store = (dir / "settings.db").string(), trace = (dir / "trace.jsonl").string();
  Meter meter;
  moxel::app::GameHooks hooks;
  hooks.install = [&meter](engine::Engine& e) {
    const bool ok = moxel::InstallGame(e);
    if (auto* audio = e.GetSystem<engine::AudioSystem>())
      e.AddSystem(std::make_unique<PeakMeter>(*audio, meter));
    return ok;
  };
  hooks.setAutopilot = moxel::SetAutopilot;
  std::vector<std::string> args = {"moxel",    "--headless", "--store", store,     "--script",
                                   MIX_SCRIPT, "--seed",     "3",       "--trace", trace};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ASSERT_EQ(moxel::app::Main(static_cast<int>(argv.size()), argv.data(), hooks), 0);
  fs::remove_all(dir);

  EXPECT_GT(meter.samples, 44100 * 30);  // the whole evening was heard
  EXPECT_GT(meter.peak, 0.1f);           // and it was not silent
  EXPECT_LT(meter.peak, 1.f) << "a sample reached full scale";
  std::printf("mix peak %.3f (%.2f dBFS) over %lld samples\n", meter.peak, 20 * std::log10(meter.peak),
              static_cast<long long>(meter.samples));
}

}  // namespace
