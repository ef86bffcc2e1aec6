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
    : engine_(engine), backend_(backend), tap_(std::make_unique<detail::OutputTap>(settings.tapCapacity)) {
  if (backend == AudioBackend::Sdl) {
    std::string error;
    device_ = detail::OpenSdlDevice({settings.sampleRate, settings.bufferFrames, settings.latency}, &error);
    if (!device_) {
      engine_.log.Warn("audio: " + error + "; running without sound");
      backend_ = AudioBackend::Null;
    }
  }
  if (!device_) device_ = detail::OpenNullDevice(settings.sampleRate);
  sampleRate_ = device_->SampleRate();
  block_.reserve(kBlock);
}

AudioSystem::~AudioSystem() = default;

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
    Render(n);
    left -= n;
  }
}

void AudioSystem::Render(int count) {
  block_.assign(static_cast<size_t>(count), 0.f);
  for (auto& ref : sources_) {
    AudioSource* s = ref.get();
    if (s && s->IsPlaying()) s->Mix(block_.data(), count, sampleRate_);
  }
  for (float& v : block_) v = std::clamp(v, -1.f, 1.f);
  tap_->Push(block_.data(), count);
  device_->Submit(block_.data(), count);
  rendered_ += count;
}

void AudioSystem::GetOutputData(std::vector<float>& out, int count) const {
  tap_->Read(out, count);
}

}  // namespace engine
