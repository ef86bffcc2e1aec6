// A sound held in memory: mono 16-bit PCM at its own sample rate, shared between sources. Sounds
// are made in float (the synth) and stored at 16 bits, the depth they reach the speaker at, which
// halves their memory. A clip may be made lazily from a render function (a synthesis recipe): its
// samples are made once, on the first need or by Prepare() from any thread, and are the same
// either way.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Makes the samples of a lazy clip; called at most once, possibly off the main thread, so it
  // must read nothing that changes.
  using RenderFn = std::function<std::vector<float>()>;

  // Full scale of the stored samples: a float v in -1..1 is kept as round(v × kFullScale).
  static constexpr float kFullScale = 32767.f;

  // samples: mono, -1..1 (beyond is clipped, NaN is silence); sampleRate in Hz (typically
  // 44100), must be positive.
  AudioClip(std::string name, const std::vector<float>& samples, int sampleRate);
  // A clip whose samples render makes when first needed.
  AudioClip(std::string name, RenderFn render, int sampleRate);

  // Shorthand for std::make_shared<AudioClip>(...).
  static std::shared_ptr<AudioClip> Make(std::string name, const std::vector<float>& samples, int sampleRate);
  static std::shared_ptr<AudioClip> MakeLazy(std::string name, RenderFn render, int sampleRate);

  // The name the trace reports ("tap", "music01").
  const std::string& name() const { return name_; }
  // The stored samples, full scale ±kFullScale.
  const std::vector<int16_t>& pcm() const {
    Prepare();
    return pcm_;
  }
  // Sample i as -1..1.
  float Sample(size_t i) const { return static_cast<float>(pcm()[i]) * (1.f / kFullScale); }
  // Every sample as -1..1 (a copy, for tools, tests and recipes that build on a finished clip).
  std::vector<float> ToFloat() const;
  // Hz.
  int sampleRate() const { return sampleRate_; }
  int SampleCount() const { return static_cast<int>(pcm().size()); }
  // Seconds at pitch 1.
  float Length() const { return static_cast<float>(pcm().size()) / static_cast<float>(sampleRate_); }
  // Bytes the samples take.
  size_t Bytes() const { return pcm().size() * sizeof(int16_t); }

  // Makes the samples now unless they exist; a second thread asking meanwhile waits for them.
  void Prepare() const {
    if (!ready_.load(std::memory_order_acquire)) Render();
  }
  // True once the samples exist.
  bool Prepared() const { return ready_.load(std::memory_order_acquire); }

  // v (-1..1, clipped; NaN is 0) as a stored sample.
  static int16_t Quantize(float v);

 private:
  void Render() const;

  std::string name_;
  mutable std::vector<int16_t> pcm_;
  int sampleRate_;
  mutable RenderFn render_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> ready_{false};
};

}  // namespace engine
