// A sound held in memory: mono float PCM at its own sample rate, shared between sources.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // samples: mono, nominally -1..1; sampleRate in Hz (typically 44100), must be positive.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  // Shorthand for std::make_shared<AudioClip>(...).
  static std::shared_ptr<AudioClip> Make(std::string name, std::vector<float> samples, int sampleRate);

  // The name the trace reports ("tap", "music01").
  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  // Hz.
  int sampleRate() const { return sampleRate_; }
  int SampleCount() const { return static_cast<int>(samples_.size()); }
  // Seconds at pitch 1.
  float Length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

}  // namespace engine
