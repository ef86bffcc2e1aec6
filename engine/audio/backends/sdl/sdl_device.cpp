// The SDL backend: an audio device whose callback thread drains what the game thread mixed.
// The game thread stays the only one that touches sources and clips; the two threads share
// nothing but the sample FIFO, under a mutex.
#include <SDL.h>

#include <algorithm>
#include <mutex>

#include "engine/audio/backends/sdl/sound_servers.h"
#include "engine/audio/detail/audio_device.h"
#include "engine/audio/detail/sample_fifo.h"
#include "engine/platform/config.h"

namespace engine::detail {

namespace {

class SdlDevice : public AudioDevice {
 public:
  ~SdlDevice() override {
    if (id_ != 0) SDL_CloseAudioDevice(id_);  // joins the callback thread
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // Needs the audio subsystem initialised; on failure the subsystem reference is released with
  // the returned (empty) device.
  static std::unique_ptr<SdlDevice> Open(const DeviceRequest& request, std::string* error) {
    std::unique_ptr<SdlDevice> device(new SdlDevice());
    SDL_AudioSpec want{};
    want.freq = request.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(std::clamp(request.bufferFrames, 64, 8192));
    want.callback = &SdlDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Opened devices start paused, so the callback cannot run before the FIFO exists.
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device->id_ == 0) {
      if (error) *error = std::string("no audio device: ") + SDL_GetError();
      return nullptr;
    }
    device->sampleRate_ = have.freq;
    device->channels_ = std::max<int>(have.channels, 1);
    const int prime = std::max(static_cast<int>(request.latency * static_cast<float>(have.freq)),
                               static_cast<int>(have.samples));
    device->fifo_ = std::make_unique<SampleFifo>(prime * 2 + have.samples, prime);
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
  }

  int SampleRate() const override { return sampleRate_; }

  void Submit(const float* samples, int count) override {
    std::lock_guard<std::mutex> lock(mutex_);
    fifo_->Push(samples, count);
  }

 private:
  SdlDevice() = default;

  static void Callback(void* userdata, Uint8* stream, int len) {
    static_cast<SdlDevice*>(userdata)->Fill(reinterpret_cast<float*>(stream),
                                            len / static_cast<int>(sizeof(float)));
  }

  void Fill(float* out, int floats) {
    const int frames = floats / channels_;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fifo_->Pop(out, frames);
    }
    // Every channel carries the same signal: spread the mono frames out, from the back so
    // nothing is overwritten before it is read.
    if (channels_ > 1)
      for (int i = frames - 1; i >= 0; --i) {
        const float v = out[i];
        for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = v;
      }
    std::fill(out + frames * channels_, out + floats, 0.f);
  }

  SDL_AudioDeviceID id_ = 0;
  int sampleRate_ = 0;
  int channels_ = 1;
  std::mutex mutex_;
  std::unique_ptr<SampleFifo> fifo_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlDevice(const DeviceRequest& request, std::string* error) {
#if defined(MOXEL_PLATFORM_LINUX)
  // SDL would try each of its drivers in turn, and open none, where nothing can answer.
  if (!SoundMayAnswer(RealSoundHost())) {
    if (error) *error = "no audio device: no sound server or sound card found";
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio init failed: ") + SDL_GetError();
    return nullptr;
  }
  // A failed open still releases the subsystem through the device's destructor.
  return SdlDevice::Open(request, error);
}

}  // namespace engine::detail
