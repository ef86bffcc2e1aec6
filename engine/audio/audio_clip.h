// A sound held in memory: mono float PCM at its own sample rate, shared between sources.
// A clip may be made lazily from a render function (a synthesis recipe): its samples are made
// once, on the first need or by Prepare() from any thread, and are the same either way.
#pragma once

#include <atomic>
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

  // samples: mono, nominally -1..1; sampleRate in Hz (typically 44100), must be positive.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  // A clip whose samples render makes when first needed.
  AudioClip(std::string name, RenderFn render, int sampleRate);

  // Shorthand for std::make_shared<AudioClip>(...).
  static std::shared_ptr<AudioClip> Make(std::string name, std::vector<float> samples, int sampleRate);
  static std::shared_ptr<AudioClip> MakeLazy(std::string name, RenderFn render, int sampleRate);

  // The name the trace reports ("tap", "music01").
  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const {
    Prepare();
    return samples_;
  }
  // Hz.
  int sampleRate() const { return sampleRate_; }
  int SampleCount() const { return static_cast<int>(samples().size()); }
  // Seconds at pitch 1.
  float Length() const { return static_cast<float>(samples().size()) / static_cast<float>(sampleRate_); }

  // Makes the samples now unless they exist; a second thread asking meanwhile waits for them.
  void Prepare() const {
    if (!ready_.load(std::memory_order_acquire)) Render();
  }
  // True once the samples exist.
  bool Prepared() const { return ready_.load(std::memory_order_acquire); }

 private:
  void Render() const;

  std::string name_;
  mutable std::vector<float> samples_;
  int sampleRate_;
  mutable RenderFn render_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> ready_{false};
};

}  // namespace engine
