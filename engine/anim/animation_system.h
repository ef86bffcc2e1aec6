// AnimationSystem: advances every Animator, Animation and ParticleSystem of the running scenes
// once per frame (frame step 7), and owns what particles are drawn with.
//
// Usage, before the first scene is built (components added earlier are not advanced):
//   engine.AddSystem(std::make_unique<engine::AnimationSystem>(engine));
#pragma once

#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Engine;
class Animation;
class Animator;

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(Engine& engine);  // the engine whose scenes it animates
  ~AnimationSystem() override;

  // Controllers choose their clips, then clips and particles advance; only live components move.
  void Advance(float delta, float realDelta) override;

  // Unit-sized meshes and the unlit, alpha-blended white material particles are drawn with.
  const Mesh* ParticleMesh(ParticleShape shape) const;
  const Material& ParticleMaterial() const { return *particleMaterial_; }

 private:
  friend class Animation;
  friend class Animator;
  friend class ParticleSystem;
  void Register(Animation& a);
  void Register(Animator& a);
  void Register(ParticleSystem& p);

  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> animations_;
  std::vector<Ref<ParticleSystem>> particles_;
  MeshPtr box_, quad_;
  MaterialPtr particleMaterial_;
};

}  // namespace engine
