#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// v × kFullScale, v clipped to -1..1 and NaN taken as 0, rounded halves away from zero as lround
// does. Exact in float: the fraction after truncation is representable. No library call and no
// branch, so the loop over a clip (up to two million samples) vectorises (see CMakeLists.txt).
inline int16_t ToStored(float v) {
  v = v == v ? v : 0.f;
  v = v > 1.f ? 1.f : v;
  v = v < -1.f ? -1.f : v;
  const float c = v * AudioClip::kFullScale;
  const int t = static_cast<int>(c);
  const float frac = c - static_cast<float>(t);
  return static_cast<int16_t>(t + (frac >= 0.5f) - (frac <= -0.5f));
}

std::vector<int16_t> Quantized(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) out[i] = ToStored(samples[i]);
  return out;
}

}  // namespace

int16_t AudioClip::Quantize(float v) {
  return ToStored(v);
}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : name_(std::move(name)), pcm_(Quantized(samples)), sampleRate_(sampleRate) {
  assert(sampleRate > 0 && "AudioClip: the sample rate must be positive");
  ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, RenderFn render, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate), render_(std::move(render)) {
  assert(sampleRate > 0 && "AudioClip: the sample rate must be positive");
  assert(render_ && "AudioClip: a lazy clip needs a render function");
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, const std::vector<float>& samples,
                                           int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), samples, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::MakeLazy(std::string name, RenderFn render, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(render), sampleRate);
}

std::vector<float> AudioClip::ToFloat() const {
  const std::vector<int16_t>& s = pcm();
  std::vector<float> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<float>(s[i]) * (1.f / kFullScale);
  return out;
}

void AudioClip::Render() const {
  std::call_once(once_, [this] {
    // The float render lives only until it is quantized.
    pcm_ = Quantized(render_());
    render_ = nullptr;  // frees whatever the recipe held
    ready_.store(true, std::memory_order_release);
  });
}

}  // namespace engine
