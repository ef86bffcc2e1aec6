/*
 * Keeps one main voice and a list of one-shot voices, which Mix adds to the output block and moves
 * on. Play and PlayOneShot only set voices up, and do so only on an active, enabled source; after
 * that the voices advance in Mix. main_ holds the playing clip whenever playing_ is true, and the
 * time methods rely on that to read it without a null check.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
// NaN compares false with both bounds, so clamp alone would pass it on into the mix.
float ClampVolume(float v) {
  return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}
// A negative rate would read before the clip's start.
float ClampPitch(float p) {
  return std::isnan(p) || p < 0.f ? 0.f : p;
}
}  // namespace

AudioSource::AudioSource(AudioSourceDef def)
    : clip_(std::move(def.clip)),
      volume_(ClampVolume(def.volume)),
      pitch_(ClampPitch(def.pitch)),
      mute_(def.mute),
      loop_(def.loop),
      playOnAwake_(def.playOnAwake),
      traceName_(std::move(def.traceName)) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // A playing source has a non-null clip_, so the event can name the old clip before it is
  // replaced. One-shots keep sounding.
  if (playing_) {
    playing_ = false;
    main_ = {};
    Emit("stop", *clip_);
  }
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
}
void AudioSource::SetPitch(float pitch) {
  pitch_ = ClampPitch(pitch);
}

void AudioSource::Play() {
  if (!clip_ || !ActiveAndEnabled()) return;
  EnsureRegistered();
  main_ = detail::Voice{clip_, 0.0, 1.f};
  playing_ = true;
  Emit("play", *clip_);
}

void AudioSource::Stop() {
  Silence();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !ActiveAndEnabled()) return;
  EnsureRegistered();
  const float scale = std::isnan(volumeScale) ? 0.f : std::max(volumeScale, 0.f);
  // Taken before the move empties clip; the stored voice then keeps the object alive for Emit.
  const AudioClip& named = *clip;
  oneShots_.push_back(detail::Voice{std::move(clip), 0.0, scale});
  Emit("oneshot", named);
}

float AudioSource::TimePosition() const {
  if (!playing_) return 0.f;
  // The position counts clip samples: 22050 in a 44100 Hz clip gives 0.5 s at any pitch.
  return static_cast<float>(main_.position / main_.clip->sampleRate());
}

void AudioSource::SetTimePosition(float seconds) {
  if (!playing_ || std::isnan(seconds)) return;
  const double length = static_cast<double>(main_.clip->SampleCount());
  main_.position = std::clamp(static_cast<double>(seconds) * main_.clip->sampleRate(), 0.0, length);
}

void AudioSource::OnAttach() {
  EnsureRegistered();
}

void AudioSource::OnLiveChanged(bool live) {
  if (live) {
    if (playOnAwake_) Play();
  } else {
    Silence();
  }
}

void AudioSource::Silence() {
  // Past this check, playing_ being false means oneShots_ is not empty, so back() below is valid.
  if (!IsPlaying()) return;
  // Keep the clip alive for the event after the voices are gone.
  std::shared_ptr<AudioClip> named = playing_ ? main_.clip : oneShots_.back().clip;
  playing_ = false;
  main_ = {};
  oneShots_.clear();
  Emit("stop", *named);
}

// Without an AudioSystem the flag stays false and the next play call tries again. Once set, it
// prevents a second entry, which would mix this source twice per block.
void AudioSource::EnsureRegistered() {
  if (registered_) return;
  if (AudioSystem* audio = engine().GetSystem<AudioSystem>()) {
    audio->Register(*this);
    registered_ = true;
  }
}

void AudioSource::Emit(const char* action, const AudioClip& clip) {
  Trace& trace = engine().trace;
  if (!trace.Enabled()) return;
  const std::string& source = traceName_.empty() ? gameObject().name() : traceName_;
  trace.Emit("sound", {{"source", source}, {"clip", clip.name()}, {"action", action}});
}

void AudioSource::Mix(float* out, int count, int outputRate) {
  const float gain = mute_ ? 0.f : volume_;
  // Multiplied before dividing, so equal rates at pitch 1 step by exactly one sample.
  auto step = [&](const detail::Voice& v) {
    // A 22050 Hz clip at pitch 2 into 44100 Hz output steps 2 * 22050 / 44100 = 1 sample.
    return static_cast<double>(pitch_) * v.clip->sampleRate() / outputRate;
  };
  if (playing_) playing_ = detail::MixVoice(main_, step(main_), gain, loop_, out, count);
  if (!playing_) main_ = {};
  auto over = [&](detail::Voice& v) {
    return !detail::MixVoice(v, step(v), gain * v.volumeScale, false, out, count);
  };
  // The predicate does the mixing: remove_if calls it once per voice, so each one-shot is mixed
  // once and dropped if it ended.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), over), oneShots_.end());
}

}  // namespace engine
