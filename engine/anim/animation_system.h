// AnimationSystem: advances every Animator, Animation and ParticleSystem of the running scenes
// once per frame (frame step 7), and owns what particles are drawn with.
//
// Usage, before the first scene is built (components added earlier are not advanced):
//   engine.AddSystem(std::make_unique<engine::AnimationSystem>(engine));
#pragma once

#include <cstdint>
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

  // The components that may have work, in registration order. One with nothing to do (no clip
  // playing or queued, no particles, not emitting) leaves at its next visit and is woken again
  // when it starts: idle components cost nothing a frame.
  template <class T>
  struct AwakeList {
    struct Entry {
      uint64_t order;
      Ref<T> ref;
    };
    std::vector<Entry> entries;
    size_t cursor = 0;  // the entry being visited, while walking
    bool walking = false;
  };
  template <class T>
  void Wake(AwakeList<T>& list, T& c);
  // Visits the live awake components registered before the walk began, in order, including
  // those woken after the cursor during the walk.
  template <class T, class Step>
  void Walk(AwakeList<T>& list, Step&& step);
  void Wake(Animation& a);
  void Wake(ParticleSystem& p);

  std::vector<Ref<Animator>> animators_;
  AwakeList<Animation> animations_;
  AwakeList<ParticleSystem> particles_;
  uint64_t nextOrder_ = 0;  // registration order of animations and particle systems
  MeshPtr box_, quad_;
  MaterialPtr particleMaterial_;
};

}  // namespace engine
