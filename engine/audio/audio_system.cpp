#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/detail/audio_device.h"
#include "engine/audio/detail/output_tap.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
// Samples mixed per pass; keeps the scratch buffer small whatever the frame length.
constexpr int kBlock = 1024;
}  // namespace

AudioSystem::AudioSystem(Engine& engine, AudioBackend backend, AudioSettings settings)
    : engine_(engine),
      backend_(backend),
      tap_(std::make_unique<detail::OutputTap>(settings.tapCapacity)),
      masterGain_(std::clamp(settings.masterGain, 0.f, 1.f)),
      ceiling_(std::clamp(settings.limiterCeiling, 0.1f, 0.999f)) {
  if (backend == AudioBackend::Sdl) {
    std::string error;
    device_ = detail::OpenSdlDevice({settings.sampleRate, settings.bufferFrames, settings.latency}, &error);
    if (!device_) {
      engine_.log.Warn("audio: " + error + "; running without sound");
      backend_ = AudioBackend::Null;
    }
  }
  if (!device_) {
    device_ = detail::OpenNullDevice(settings.sampleRate);
    mixing_ = settings.mixWithoutDevice;
  }
  sampleRate_ = device_->SampleRate();
  const float release = std::max(settings.limiterRelease, 0.001f);
  releasePerSample_ = 1.f - std::exp(-1.f / (release * static_cast<float>(sampleRate_)));
  block_.reserve(kBlock);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetMasterGain(float gain) {
  masterGain_ = std::clamp(gain, 0.f, 1.f);
}

void AudioSystem::Register(AudioSource& source) {
  sources_.emplace_back(&source);
}

void AudioSystem::Advance(float /*delta*/, float realDelta) {
  if (!(realDelta > 0.f)) return;
  pending_ += static_cast<double>(realDelta) * sampleRate_;
  const double whole = std::floor(pending_);
  pending_ -= whole;
  sources_.erase(
      std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& s) { return !s; }),
      sources_.end());
  for (int64_t left = static_cast<int64_t>(whole); left > 0;) {
    const int n = static_cast<int>(std::min<int64_t>(left, kBlock));
    MixBlock(n);
    left -= n;
  }
}

void AudioSystem::MixBlock(int count) {
  if (!mixing_) {
    // Nobody hears it: the voices move on in the same blocks, so they end where a mix would.
    for (auto& ref : sources_) {
      AudioSource* s = ref.get();
      if (s && s->IsPlaying()) s->Mix(nullptr, count, sampleRate_);
    }
    rendered_ += count;
    return;
  }
  block_.assign(static_cast<size_t>(count), 0.f);
  for (auto& ref : sources_) {
    AudioSource* s = ref.get();
    if (s && s->IsPlaying()) s->Mix(block_.data(), count, sampleRate_);
  }
  // A peak limiter: the gain drops at once to hold a peak at the ceiling and glides back, so
  // layered hits over the music duck briefly instead of clipping.
  float g = limiterGain_;
  for (float& v : block_) {
    const float x = v * masterGain_;
    const float level = std::fabs(x);
    g = g > 0.99999f ? 1.f : g + (1.f - g) * releasePerSample_;
    if (level * g > ceiling_) g = ceiling_ / level;
    v = std::clamp(x * g, -ceiling_, ceiling_);  // rounding can leave x * g a hair over
  }
  limiterGain_ = g;
  tap_->Push(block_.data(), count);
  device_->Submit(block_.data(), count);
  rendered_ += count;
}

void AudioSystem::GetOutputData(std::vector<float>& out, int count) const {
  tap_->Read(out, count);
}

}  // namespace engine
