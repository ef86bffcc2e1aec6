/*
 * Systems are collected once at start, so children added later are not waited for; if none is
 * found, the first tick destroys the object.
 */
#include "game/common/particle_master.h"

#include "engine/core/engine.h"

namespace moxel {

void ParticleMaster::OnStart() {
  particles.clear();
  engine::GameObject& self = gameObject();
  for (size_t i = 0; i < self.ChildCount(); ++i)
    if (auto* p = self.Child(i).GetComponent<engine::ParticleSystem>()) particles.emplace_back(p);
  if (auto* own = self.GetComponent<engine::ParticleSystem>()) particles.emplace_back(own);
}

void ParticleMaster::OnTick() {
  for (const auto& p : particles)
    if (p && p->IsAlive()) return;
  engine().Destroy(gameObject());
}

// Before OnStart the list is empty and this changes nothing.
void ParticleMaster::Emit(bool emit) {
  for (auto& p : particles)
    if (p) p->def.looping = emit;
}

}  // namespace moxel
