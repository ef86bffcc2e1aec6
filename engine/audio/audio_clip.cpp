#include "engine/audio/audio_clip.h"

#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
  assert(sampleRate > 0 && "AudioClip: the sample rate must be positive");
  ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, RenderFn render, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate), render_(std::move(render)) {
  assert(sampleRate > 0 && "AudioClip: the sample rate must be positive");
  assert(render_ && "AudioClip: a lazy clip needs a render function");
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::MakeLazy(std::string name, RenderFn render, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(render), sampleRate);
}

void AudioClip::Render() const {
  std::call_once(once_, [this] {
    samples_ = render_();
    render_ = nullptr;  // frees whatever the recipe held
    ready_.store(true, std::memory_order_release);
  });
}

}  // namespace engine
