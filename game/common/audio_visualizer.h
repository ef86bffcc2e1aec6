// Pulses its object's size with the loudness of the game's final audio output: each frame tick
// the local scale becomes the resting y (x and y) and z scale plus the summed magnitude of the
// last detail output samples times amplitude.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class AudioSystem;
}

namespace moxel {

class AudioVisualizer : public engine::Behaviour {
 public:
  int detail = 500;        // output samples read per frame tick (about 11 ms at 44.1 kHz)
  float amplitude = 0.1f;  // scale gain per unit of summed sample magnitude

  void OnStart() override;
  void OnTick() override;

 private:
  engine::Vec3 startScale{1, 1, 1};
  engine::AudioSystem* audio_ = nullptr;
  std::vector<float> samples_;  // reused every tick
};

}  // namespace moxel
