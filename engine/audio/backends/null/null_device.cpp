// The headless backend: nothing to play to, so the mix goes only to the output tap.
#include "engine/audio/detail/audio_device.h"

namespace engine::detail {

namespace {
class NullDevice : public AudioDevice {
 public:
  explicit NullDevice(int sampleRate) : sampleRate_(sampleRate) {}
  int SampleRate() const override { return sampleRate_; }
  void Submit(const float*, int) override {}

 private:
  int sampleRate_;
};
}  // namespace

std::unique_ptr<AudioDevice> OpenNullDevice(int sampleRate) {
  return std::make_unique<NullDevice>(sampleRate);
}

}  // namespace engine::detail
