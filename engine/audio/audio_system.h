// AudioSystem: the mixer. Each frame it renders the real time that passed (not the game clock)
// from every live AudioSource into one mono signal, through the master bus (a gain, then a peak
// limiter that keeps the signal under full scale), which goes to the output tap and to the device. The game
// thread does all the mixing, so a headless run (null backend) hears exactly what a device would: clip ends,
// IsPlaying and the tap come out the same.
//
// Usage, before the first scene is built:
//   engine.AddSystem(std::make_unique<engine::AudioSystem>(engine, engine::AudioBackend::Sdl));
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"

namespace engine {

class Engine;
class AudioSource;

namespace detail {
class AudioDevice;
class OutputTap;
}  // namespace detail

enum class AudioBackend {
  Null,  // no device: the mix only feeds the output tap (headless runs, tests)
  Sdl,   // an SDL audio device (SDL_AUDIODRIVER=dummy works without sound hardware)
};

struct AudioSettings {
  int sampleRate = 44100;   // Hz the mixer asks for (a device may pick another)
  int bufferFrames = 1024;  // samples per device callback, about 23 ms at 44.1 kHz
  float latency = 0.06f;    // seconds of sound held ahead of the device to ride out slow frames
  int tapCapacity = 16384;  // samples the output tap keeps (GetOutputData reads at most this many)
  float masterGain = 1;     // master bus gain before the limiter; below 1 leaves headroom (0.7)
  // Peak the limiter holds the bus to (linear, typically 0.89, about -1 dBFS); quieter signals
  // pass unchanged. It pulls down at once and recovers over limiterRelease seconds.
  float limiterCeiling = 0.89f;
  float limiterRelease = 0.12f;
  // Null backend only: false moves the voices on without mixing them (clip ends and IsPlaying
  // stay exact, the output tap stays silent) until WatchOutput() is called. Headless runs of
  // the game use false; tests that read the tap keep true.
  bool mixWithoutDevice = true;
};

class AudioSystem : public System {
 public:
  // With AudioBackend::Sdl and no device to be had, logs a warning and runs as Null.
  AudioSystem(Engine& engine, AudioBackend backend = AudioBackend::Null, AudioSettings settings = {});
  ~AudioSystem() override;

  void Advance(float delta, float realDelta) override;

  // out becomes the most recent count samples of channel 0 of the final output, oldest first;
  // zeros where nothing was output yet. The visualizer reads about 500 a frame.
  void GetOutputData(std::vector<float>& out, int count) const;
  // Someone reads the output from now on: a null backend mixes from the next frame. Call it
  // when the reader is created; what came before stays silent in the tap.
  void WatchOutput() { mixing_ = true; }
  // True while the sound is mixed (always with a device).
  bool Mixing() const { return mixing_; }

  // The master bus gain (0..1), for headroom over the sum of the sources.
  void SetMasterGain(float gain);
  float MasterGain() const { return masterGain_; }

  // The backend actually in use.
  AudioBackend Backend() const { return backend_; }
  // Hz of the output (the device's rate with SDL).
  int SampleRate() const { return sampleRate_; }
  // Samples rendered since start: real seconds × SampleRate().
  int64_t SamplesRendered() const { return rendered_; }

 private:
  friend class AudioSource;
  void Register(AudioSource& source);
  // One block of count samples: mixed to the tap and the device, or only moved on when unheard.
  // Not Render: that name would hide System::Render().
  void MixBlock(int count);

  Engine& engine_;
  AudioBackend backend_;
  int sampleRate_;
  std::unique_ptr<detail::AudioDevice> device_;
  std::unique_ptr<detail::OutputTap> tap_;
  std::vector<Ref<AudioSource>> sources_;
  std::vector<float> block_;
  float masterGain_;
  float ceiling_;
  float releasePerSample_;  // share of the gap to unity the limiter's gain recovers each sample
  float limiterGain_ = 1;
  bool mixing_ = true;
  double pending_ = 0;  // fractional samples carried to the next frame
  int64_t rendered_ = 0;
};

}  // namespace engine
