// ParticleSystem: small boxes or quads emitted from an object, drawn by the renderer as tinted
// instances. Advanced by the AnimationSystem each frame; its random draws come from the engine's
// random source, so a seeded run repeats exactly.
//
//   auto& confetti = obj.AddComponent<ParticleSystem>(ParticleSystemDef{
//       .duration = 1, .looping = false, .lifetime = {1.5f, 2.5f}, .startSpeed = {4, 7},
//       .gravity = 9.81f, .rateOverTime = 0, .bursts = {{0, 60}}, .shape = EmitShape::Sphere,
//       .colorOverLife = {{0, Color::White()}, {1, Color::Clear()}}});
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace engine {

class AnimationSystem;

struct ParticleBurst {
  float time = 0;  // seconds into the emission cycle, from 0 up to (not including) duration
  int count = 10;  // particles emitted at once
};

template <class T>
struct LifeKey {
  float t;  // fraction of the particle's life, 0 .. 1
  T value;
};

enum class EmitShape {
  Cone,    // directions within coneAngle of the axis
  Sphere,  // directions uniform over the sphere
};

enum class ParticleShape { Box, Quad };

enum class SimulationSpace {
  Local,  // particles move with the emitter
  World,  // particles stay where they were emitted
};

struct ParticleSystemDef {
  float duration = 1;          // seconds of one emission cycle, typically 0.5 .. 5
  bool looping = true;         // start a new cycle at the end of each one
  bool playOnAwake = true;     // restart whenever the object becomes active
  bool useRealTime = false;    // run on real time (while the game clock is frozen)
  Vec2 lifetime{1, 1};         // seconds a particle lives, drawn from [x, y]
  Vec2 startSpeed{2, 2};       // units per second along its direction, drawn from [x, y]
  Vec2 startSize{0.2f, 0.2f};  // edge length in units, drawn from [x, y]
  Color startColor = Color::White();
  float gravity = 0;        // units per second² pulling along world -y (9.81 for earth-like)
  float rateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts{};
  EmitShape shape = EmitShape::Cone;
  float coneAngle = 25;  // degrees between the axis and the widest direction (Cone)
  Vec3 axis{0, 1, 0};    // cone axis in the emitter's local space
  float radius = 0;      // particles start inside a sphere of this radius around the emitter
  std::vector<LifeKey<float>> sizeOverLife{};   // multiplies the start size; empty: constant
  std::vector<LifeKey<Color>> colorOverLife{};  // multiplies the start colour; empty: constant
  ParticleShape particleShape = ParticleShape::Box;
  SimulationSpace space = SimulationSpace::World;
  int maxParticles = 1000;  // emission beyond this many live particles is dropped
};

class ParticleSystem : public Drawable {
 public:
  explicit ParticleSystem(ParticleSystemDef def = {});

  // Authored settings; changes apply to particles emitted afterwards.
  ParticleSystemDef def;

  // Starts emitting from the beginning of a cycle; nothing when it is already playing.
  void Play();
  // Stops emitting; the particles alive finish their lives.
  void Stop();
  // Removes every particle at once (emission goes on if playing).
  void Clear();
  // Emits count particles now, playing or not.
  void Emit(int count);

  // From Play until Stop, or until a non-looping system has emitted its cycle and emptied.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  // Emitting or with particles left.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current emission cycle.
  float time() const { return cycleTime_; }

  void CollectInstances(std::vector<MeshInstance>& out) const override;
  bool WorldBounds(Bounds& out) const override;

  // Called by the AnimationSystem once per frame with the scaled and real frame times.
  void Advance(float delta, float realDelta);

 protected:
  void OnAttach() override;
  void OnLiveChanged(bool live) override;

 private:
  friend class AnimationSystem;
  bool Busy() const { return playing_ || emitting_ || !particles_.empty(); }
  void Wake();

  struct Particle {
    Vec3 position;  // in the simulation space
    Vec3 velocity;
    float age, lifetime, size;
  };
  void EmitOne();
  void EmitOverCycle(float dt);
  Vec3 DrawDirection();
  float LifeSize(const Particle& p) const;
  Color LifeColor(const Particle& p) const;
  Vec3 WorldPosition(const Particle& p) const;

  // The cone's frame, worked out again only when def.axis or def.coneAngle change.
  struct Cone {
    Vec3 axisSet{0};
    float angleSet = 0;
    bool valid = false;
    Vec3 axis{0}, u{0}, v{0};
    float cosMax = 1;
  };
  const Cone& ConeFrame();

  std::vector<Particle> particles_;
  Cone cone_;
  AnimationSystem* system_ = nullptr;
  uint64_t awakeOrder_ = 0;  // the system's bookkeeping
  bool awake_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the rate
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
