// Plays its particle burst where the watched object was, once that object is gone (the bubble
// bursting leaves foam and droplets behind).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class ParticleSystem;
}

namespace moxel {

class G02_BurstEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> watched;

  void OnCreate() override;
  void OnTick() override;

 private:
  engine::Ref<engine::ParticleSystem> particles_;
  engine::Vec3 lastPosition_{0, 0, 0};
  float lastSize_ = 1;
  bool played_ = false;
};

}  // namespace moxel
