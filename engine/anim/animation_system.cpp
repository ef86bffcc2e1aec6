/*
 * Steps the live Animators first, then the Animations and ParticleSystems that have work.
 * Animators sit in a plain list; the other two kinds get an order number on registration and enter
 * an awake list, sorted by that number, through Wake. Walk goes through such a list and drops what
 * is no longer busy, while each component's awake_ flag records whether it is listed.
 */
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
  // Indexes rather than iterators, because step may register a component and make the vector
  // reallocate.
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
  // Set before Wake, which sorts by it.
  a.awakeOrder_ = nextOrder_++;
  if (a.Busy()) Wake(a);
}
void AnimationSystem::Register(Animator& a) {
  animators_.emplace_back(&a);
}
void AnimationSystem::Register(ParticleSystem& p) {
  p.awakeOrder_ = nextOrder_++;
  if (p.Busy()) Wake(p);
}

template <class T>
void AnimationSystem::Wake(AwakeList<T>& list, T& c) {
  if (c.awake_) return;
  c.awake_ = true;
  // Mostly the newest registration: look from the back.
  size_t pos = list.entries.size();
  while (pos > 0 && list.entries[pos - 1].order > c.awakeOrder_) --pos;
  list.entries.insert(list.entries.begin() + static_cast<std::ptrdiff_t>(pos), {c.awakeOrder_, Ref<T>(&c)});
  // An insert at or before the cursor pushes the visited entry up by one: with the cursor at 2 and
  // an insert at 1, it now sits at 3. Without this, Walk would visit it twice or erase the wrong
  // entry.
  if (list.walking && pos <= list.cursor) ++list.cursor;
}

template <class T, class Step>
void AnimationSystem::Walk(AwakeList<T>& list, Step&& step) {
  const uint64_t limit = nextOrder_;
  list.walking = true;
  auto& entries = list.entries;
  for (list.cursor = 0; list.cursor < entries.size();) {
    const auto& e = entries[list.cursor];
    T* c = e.ref.get();
    if (c && e.order < limit) {
      // A Wake inside step may reallocate entries, so e must not be read after this call.
      if (c->ActiveAndEnabled()) step(*c);
      if (c->Busy()) {
        ++list.cursor;
        continue;
      }
      // Cleared so that the next Wake lists it again.
      c->awake_ = false;
    } else if (c) {
      ++list.cursor;
      continue;
    }
    // The following entry slides into this index, so the cursor stays put.
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(list.cursor));
  }
  list.walking = false;
}

void AnimationSystem::Wake(Animation& a) {
  Wake(animations_, a);
}
void AnimationSystem::Wake(ParticleSystem& p) {
  Wake(particles_, p);
}

void AnimationSystem::Advance(float delta, float realDelta) {
  ForEachLive(animators_, [](Animator& a) { a.Advance(); });
  Walk(animations_, [&](Animation& a) { a.Advance(delta, realDelta); });
  Walk(particles_, [&](ParticleSystem& p) { p.Advance(delta, realDelta); });
}

}  // namespace engine
