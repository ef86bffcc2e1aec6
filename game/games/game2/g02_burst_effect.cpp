/*
 * Records the watched object's position and size each tick while it exists, then plays the
 * particle burst there a single time on the first tick that finds it gone.
 */
#include "game/games/game2/g02_burst_effect.h"

#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"

namespace moxel {

void G02_BurstEffect::OnCreate() {
  particles_ = gameObject().GetComponent<engine::ParticleSystem>();
}

void G02_BurstEffect::OnTick() {
  if (played_) return;
  if (watched) {
    lastPosition_ = watched->transform().position();
    lastSize_ = watched->transform().lossyScale().x;
    return;
  }
  played_ = true;
  transform().SetPosition(lastPosition_);
  if (!particles_) return;
  // A last size of 2 gives a radius of 1.6.
  particles_->def.radius = lastSize_ * 0.8f;
  particles_->Play();
}

}  // namespace moxel
