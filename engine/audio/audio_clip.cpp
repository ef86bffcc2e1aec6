#include "engine/audio/audio_clip.h"

#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
  assert(sampleRate > 0 && "AudioClip: the sample rate must be positive");
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace engine
