/*
 * Emits particles, ages and moves them, and turns them into mesh instances and bounds for drawing.
 * Play and Stop set flags; Advance then moves the living particles and lets EmitOverCycle add new
 * ones from bursts and the rate. New particles pass through EmitOne, which applies the cap, draws
 * from the engine's random source and wakes the system if it had gone idle.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <type_traits>

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

// Floor for the cycle length in EmitOverCycle. def can change after the constructor's check, and a
// looping cycle of length 0 would take steps of 0 and never end.
constexpr float kMinDuration = 1e-3f;

// Keys must be in ascending t; outside them the end values hold. With keys {0, 1} and {1, 0}, t =
// 0.25 gives 0.75. Two keys at the same t make a jump: the first applies up to and including t,
// the second just after it.
template <class T>
T SampleLife(const std::vector<LifeKey<T>>& keys, float t, T fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().t) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].t) continue;
    const float span = keys[i].t - keys[i - 1].t;
    const float f = span > 0 ? (t - keys[i - 1].t) / span : 1.f;
    if constexpr (std::is_same_v<T, Color>)
      return Lerp(keys[i - 1].value, keys[i].value, f);
    else
      return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
  }
  return keys.back().value;
}

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSystemDef d) : def(std::move(d)) {
  assert(def.duration > 0 && "ParticleSystem: duration must be above 0");
  assert(def.lifetime.x <= def.lifetime.y && "ParticleSystem: lifetime range is reversed");
}

void ParticleSystem::OnAttach() {
  // Without an AnimationSystem, system_ stays null: Wake does nothing and CollectInstances adds
  // nothing.
  if (auto* system = engine().GetSystem<AnimationSystem>()) {
    system_ = system;
    system->Register(*this);
  }
}

void ParticleSystem::Wake() {
  if (system_) system_->Wake(*this);
}

void ParticleSystem::OnLiveChanged(bool live) {
  // A pooled effect shown again starts over.
  if (!live || !def.playOnAwake) return;
  // Stop comes first because Play returns at once while playing_ is set.
  Stop();
  Clear();
  Play();
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  Wake();
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

Vec3 ParticleSystem::DrawDirection() {
  Random& rng = engine().random;
  if (def.shape == EmitShape::Sphere) {
    for (;;) {
      const Vec3 p = rng.InsideUnitSphere();
      const float len2 = glm::dot(p, p);
      // Redraws points too close to the centre, where the division would blow up.
      if (len2 > 1e-6f) return p / std::sqrt(len2);
    }
  }
  // Uniform over the spherical cap around the axis.
  const Cone& c = ConeFrame();
  // Drawing the cosine evenly gives equal areas of the cap equal chances; drawing the angle would
  // crowd the axis. For a coneAngle of 60, cosMax is 0.5, and a draw of 0.5 gives cosTheta 0.75.
  const float cosTheta = 1.f - rng.Value() * (1.f - c.cosMax);
  const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
  const float phi = rng.Value() * 2.f * kPi;
  return c.axis * cosTheta + (c.u * std::cos(phi) + c.v * std::sin(phi)) * sinTheta;
}

const ParticleSystem::Cone& ParticleSystem::ConeFrame() {
  if (cone_.valid && std::memcmp(&cone_.axisSet, &def.axis, sizeof def.axis) == 0 &&
      std::memcmp(&cone_.angleSet, &def.coneAngle, sizeof def.coneAngle) == 0)
    return cone_;
  cone_.axisSet = def.axis;
  cone_.angleSet = def.coneAngle;
  cone_.valid = true;
  // A zero axis cannot be normalized, so it falls back to up.
  const Vec3 axis = glm::dot(def.axis, def.axis) > 0 ? glm::normalize(def.axis) : Vec3(0, 1, 0);
  cone_.cosMax = std::cos(std::clamp(def.coneAngle, 0.f, 180.f) * kDeg2Rad);
  // The helper must not be nearly parallel to the axis, or the cross product below would be close
  // to zero.
  const Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  cone_.axis = axis;
  cone_.u = glm::normalize(glm::cross(helper, axis));
  cone_.v = glm::cross(axis, cone_.u);
  return cone_;
}

void ParticleSystem::EmitOne() {
  // Checked before any draw, so a dropped particle uses up no random numbers.
  if (static_cast<int>(particles_.size()) >= def.maxParticles) return;
  Random& rng = engine().random;
  Particle p;
  p.age = 0;
  // The order of the draws from here on is part of what makes a seeded run repeat; reordering them
  // changes the result.
  p.lifetime = rng.Range(def.lifetime.x, def.lifetime.y);
  p.size = rng.Range(def.startSize.x, def.startSize.y);
  const float speed = rng.Range(def.startSpeed.x, def.startSpeed.y);
  const Vec3 offset = def.radius > 0 ? rng.InsideUnitSphere() * def.radius : Vec3(0);
  const Vec3 velocity = DrawDirection() * speed;
  if (def.space == SimulationSpace::World) {
    const Transform& t = transform();
    const Quat rot = t.rotation();
    p.position = t.position() + rot * offset;
    p.velocity = rot * velocity;
  } else {
    p.position = offset;
    p.velocity = velocity;
  }
  particles_.push_back(p);
  if (!awake_) Wake();
}

void ParticleSystem::EmitOverCycle(float dt) {
  const float duration = std::max(def.duration, kMinDuration);
  float remaining = dt;
  while (emitting_ && remaining > 0) {
    const float from = cycleTime_;
    // Splits the frame at the cycle's end. With duration 1, cycleTime_ 0.9 and dt 0.3, the steps
    // are 0.1 and 0.2, so a looping system's burst at time 0 fires in the second step.
    const float step = std::min(remaining, duration - from);
    const float to = from + step;
    for (const ParticleBurst& b : def.bursts)
      if (b.time >= from && b.time < to) Emit(b.count);
    // Carries the fraction between steps: at rate 10, a step of 0.25 owes 2.5, so 2 are emitted
    // and 0.5 stays; the next such step owes 3.
    emitDebt_ += def.rateOverTime * step;
    const int owed = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(owed);
    Emit(owed);
    cycleTime_ = to;
    remaining -= step;
    if (cycleTime_ >= duration) {
      if (def.looping)
        cycleTime_ = 0;
      else
        emitting_ = false;
    }
  }
}

void ParticleSystem::Advance(float delta, float realDelta) {
  const float dt = def.useRealTime ? realDelta : delta;
  if (dt <= 0) return;
  // Clearing playing_ makes Busy false, which lets the AnimationSystem drop this component from
  // its awake list.
  if (particles_.empty() && !emitting_) {
    playing_ = false;
    return;
  }
  // Age and move what is alive, then emit (new particles start this frame at age 0).
  Vec3 gravity(0, -def.gravity * dt, 0);
  // Local positions are rotated by the transform when drawn, so world down is first turned into
  // the emitter's frame.
  if (def.space == SimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
  // Closes the gaps in place and keeps the order; kept never passes i, so no unread particle is
  // overwritten.
  size_t kept = 0;
  Particle* all = particles_.data();
  for (size_t i = 0, n = particles_.size(); i < n; ++i) {
    Particle& p = all[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity;
    p.position += p.velocity * dt;
    if (kept != i) all[kept] = p;
    ++kept;
  }
  particles_.resize(kept);
  if (emitting_) EmitOverCycle(dt);
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::LifeSize(const Particle& p) const {
  return p.size * SampleLife(def.sizeOverLife, p.age / p.lifetime, 1.f);
}

Color ParticleSystem::LifeColor(const Particle& p) const {
  return Multiply(def.startColor, SampleLife(def.colorOverLife, p.age / p.lifetime, Color::White()));
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  return def.space == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::CollectInstances(std::vector<MeshInstance>& out) const {
  if (!system_ || particles_.empty()) return;
  const Mesh* mesh = system_->ParticleMesh(def.particleShape);
  const Material* material = &system_->ParticleMaterial();
  // World-space positions are already final, hence the identity; in local space the emitter's
  // rotation and scale also apply to each particle's mesh.
  const Mat4 space = def.space == SimulationSpace::Local ? transform().LocalToWorld() : Mat4(1.f);
  for (const Particle& p : particles_) {
    const float s = LifeSize(p);
    Mat4 model = glm::translate(space, p.position);
    model = glm::scale(model, Vec3(s));
    out.push_back({mesh, model, material, LifeColor(p)});
  }
}

bool ParticleSystem::WorldBounds(Bounds& out) const {
  if (particles_.empty()) return false;
  // The absolute value keeps a mirrored emitter from giving negative extents.
  const Vec3 scale = def.space == SimulationSpace::Local ? glm::abs(transform().lossyScale()) : Vec3(1);
  const float scaleMax = std::max(scale.x, std::max(scale.y, scale.z));
  for (size_t i = 0; i < particles_.size(); ++i) {
    const Vec3 c = WorldPosition(particles_[i]);
    // Uses the largest scale on all three axes: size 0.2 under scale (1, 3, 2) gives a half extent
    // of 0.3.
    const Vec3 half(LifeSize(particles_[i]) * 0.5f * scaleMax);
    // The first particle seeds the box, so whatever out held before has no effect.
    if (i == 0) out = {c - half, c + half};
    out.min = glm::min(out.min, c - half);
    out.max = glm::max(out.max, c + half);
  }
  return true;
}

}  // namespace engine
