#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

// Visits the live components registered before this frame's pass began (components added during
// the pass start next frame), then drops the destroyed ones it met (one destroyed during the pass
// goes next frame; it is skipped either way).
template <class T, class F>
void ForEachLive(std::vector<Ref<T>>& list, F&& step) {
  const size_t n = list.size();
  bool dead = false;
  for (size_t i = 0; i < n; ++i) {
    T* c = list[i].get();
    if (!c)
      dead = true;
    else if (c->ActiveAndEnabled())
      step(*c);
  }
  if (dead)
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

AnimationSystem::AnimationSystem(Engine&)
    : box_(Mesh::Box()), quad_(Mesh::Quad()), particleMaterial_(std::make_shared<Material>()) {
  particleMaterial_->unlit = true;
  particleMaterial_->transparent = true;
  particleMaterial_->name = "Particles";
}

AnimationSystem::~AnimationSystem() = default;

const Mesh* AnimationSystem::ParticleMesh(ParticleShape shape) const {
  return shape == ParticleShape::Quad ? quad_.get() : box_.get();
}

void AnimationSystem::Register(Animation& a) {
  animations_.emplace_back(&a);
}
void AnimationSystem::Register(Animator& a) {
  animators_.emplace_back(&a);
}
void AnimationSystem::Register(ParticleSystem& p) {
  particles_.emplace_back(&p);
}

void AnimationSystem::Advance(float delta, float realDelta) {
  ForEachLive(animators_, [](Animator& a) { a.Advance(); });
  ForEachLive(animations_, [&](Animation& a) { a.Advance(delta, realDelta); });
  ForEachLive(particles_, [&](ParticleSystem& p) { p.Advance(delta, realDelta); });
}

}  // namespace engine
