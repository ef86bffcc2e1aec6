// Waits for the particle systems of an effect object (those of its direct children, then its
// own) and destroys the object once none of them is alive any more.
#pragma once

#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"

namespace moxel {

class ParticleMaster : public engine::Behaviour {
 public:
  // Sets the looping switch of every collected system; with false, looping systems run out and
  // then the object goes.
  void Emit(bool emit);

  void OnStart() override;
  void OnTick() override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> particles;  // children in order, then its own
};

}  // namespace moxel
