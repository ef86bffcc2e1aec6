// What a backend does with the mixed sound: the game thread renders, the device plays it.
#pragma once

#include <memory>
#include <string>

namespace engine::detail {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Hz the device plays at; the mixer renders at this rate.
  virtual int SampleRate() const = 0;
  // Mono samples just rendered by the game thread, in order.
  virtual void Submit(const float* samples, int count) = 0;
};

struct DeviceRequest {
  int sampleRate = 44100;   // Hz wanted
  int bufferFrames = 1024;  // samples per device callback
  float latency = 0.06f;    // seconds of sound held ahead of the device
};

// No speakers: the rendered sound only reaches the output tap.
std::unique_ptr<AudioDevice> OpenNullDevice(int sampleRate);
// An SDL audio device; null with *error set when none can be opened.
std::unique_ptr<AudioDevice> OpenSdlDevice(const DeviceRequest& request, std::string* error);

}  // namespace engine::detail
