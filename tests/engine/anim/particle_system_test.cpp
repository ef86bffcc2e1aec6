/*
 * Checks how a ParticleSystem emits, ages and draws its particles, by running one effect object
 * for a known number of frames. Tests shape a ParticleSystemDef, mostly from Burst, and hand it to
 * FxWorld, which plays it on awake. They then compare particle counts and the playing, emitting
 * and alive flags, or read positions, sizes and tints from the collected instances.
 */
#include "engine/anim/particle_system.h"

#include <gtest/gtest.h>

#include "anim_test_support.h"

namespace engine {
namespace {

using testing::AnimWorld;
using testing::kFrame;

struct FxWorld : AnimWorld {
  // The definition is captured by value, so the builder has its own copy and a caller may reuse
  // its variable.
  explicit FxWorld(ParticleSystemDef def, EngineConfig config = {})
      : AnimWorld([def](Engine& e) { e.CreateObject("Fx").AddComponent<ParticleSystem>(def); }, config) {}
  ParticleSystem& fx() { return *Get("Fx").GetComponent<ParticleSystem>(); }
};

ParticleSystemDef Burst(int count, Vec2 lifetime, bool looping = false) {
  // The zero rate leaves the burst at time 0 as the only automatic emission, so counts can be
  // compared exactly.
  return {.duration = 1, .looping = looping, .lifetime = lifetime, .rateOverTime = 0, .bursts = {{0, count}}};
}

TEST(ParticleSystem, BurstStaysAliveUntilTheLongestLifetimeHasPassed) {
  ParticleSystemDef def = Burst(20, {1, 1});
  // The cycle is shorter than the lifetime, so there is a stretch where emitting is over but
  // particles remain.
  def.duration = 0.5f;
  FxWorld w(def);
  EXPECT_TRUE(w.fx().IsPlaying());  // played on awake
  w.Frames(1);
  EXPECT_EQ(w.fx().ParticleCount(), 20);
  w.Frames(58);  // just short of the lifetime
  EXPECT_EQ(w.fx().ParticleCount(), 20);
  EXPECT_TRUE(w.fx().IsAlive());
  EXPECT_FALSE(w.fx().IsEmitting());  // the one cycle is over
  w.Frames(3);
  EXPECT_EQ(w.fx().ParticleCount(), 0);
  EXPECT_FALSE(w.fx().IsAlive());
  EXPECT_FALSE(w.fx().IsPlaying());
}

TEST(ParticleSystem, RandomLifetimesDieOffWithinTheirRange) {
  FxWorld w(Burst(50, {0.5f, 1.f}));
  w.Frames(1);
  int previous = w.fx().ParticleCount();
  // The loop runs past the longest lifetime of 60 frames. With a single burst the count can only
  // fall.
  for (int f = 1; f <= 62; ++f) {
    w.Frames(1);
    const int n = w.fx().ParticleCount();
    EXPECT_LE(n, previous);
    if (f < 29) {
      EXPECT_EQ(n, 50) << "none dies before the shortest lifetime, frame " << f;
    }
    previous = n;
  }
  EXPECT_FALSE(w.fx().IsAlive());
}

TEST(ParticleSystem, LoopingKeepsItAliveAndStopLetsItRunOut) {
  FxWorld w(Burst(10, {0.5f, 0.5f}, /*looping=*/true));
  // Five whole cycles. The burst at 4 s died out at 4.5 s, so here looping alone keeps the system
  // alive.
  w.Frames(300);
  EXPECT_TRUE(w.fx().IsAlive());
  EXPECT_TRUE(w.fx().IsPlaying());
  w.Frames(1);  // a new cycle's burst
  EXPECT_EQ(w.fx().ParticleCount(), 10);
  w.fx().Stop();
  EXPECT_FALSE(w.fx().IsPlaying());
  EXPECT_TRUE(w.fx().IsAlive());  // the particles finish their lives
  // These 20 frames and the 15 below straddle the 0.5 s lifetime, which is 30 frames.
  w.Frames(20);
  EXPECT_EQ(w.fx().ParticleCount(), 10);
  w.Frames(15);
  EXPECT_FALSE(w.fx().IsAlive());
  w.Frames(120);  // stopped: no new cycle
  EXPECT_EQ(w.fx().ParticleCount(), 0);
}

TEST(ParticleSystem, RateEmitsPerSecondOverTheCycleAndClearEmpties) {
  FxWorld w({.duration = 2, .looping = false, .lifetime = {5, 5}, .rateOverTime = 30});
  // 150 frames are 2.5 s, but emission ends with the 2 s cycle: 30 * 2 = 60 particles, not 75. The
  // 5 s lifetime means none has died yet.
  w.Frames(150);
  EXPECT_NEAR(w.fx().ParticleCount(), 60, 1);
  w.fx().Clear();
  EXPECT_EQ(w.fx().ParticleCount(), 0);
  EXPECT_FALSE(w.fx().IsAlive());
}

TEST(ParticleSystem, ScaledSystemFreezesWithTheClockAndRealTimeOneRuns) {
  for (bool real : {false, true}) {
    ParticleSystemDef def = Burst(5, {1, 1});
    def.useRealTime = real;
    FxWorld w(def);
    w.e.time.SetScale(0);
    w.Frames(30);
    EXPECT_EQ(w.fx().ParticleCount(), real ? 5 : 0) << "real " << real;
    EXPECT_TRUE(w.fx().IsAlive()) << "real " << real;
    // 90 frames are 1.5 s, past the real-time particles' one second.
    w.Frames(60);
    EXPECT_EQ(w.fx().IsAlive(), !real) << "real " << real;  // the frozen one has not even emitted
  }
}

TEST(ParticleSystem, SameSeedRepeatsExactlyAndAnotherSeedDiffers) {
  auto positions = [](uint64_t seed) {
    // The lifetimes outlast the 20 frames, so all eight particles are compared; speed and start
    // point are random and depend on the seed.
    ParticleSystemDef def = Burst(8, {2, 3});
    def.startSpeed = {1, 4};
    def.shape = EmitShape::Sphere;
    def.radius = 0.5f;
    FxWorld w(def, {.seed = seed});
    w.Frames(20);
    std::vector<MeshInstance> out;
    w.fx().CollectInstances(out);
    std::vector<float> xs;
    // Column 3 of the matrix is the translation.
    for (const auto& m : out) xs.push_back(m.model[3].x);
    return xs;
  };
  EXPECT_EQ(positions(7), positions(7));
  EXPECT_NE(positions(7), positions(8));
}

TEST(ParticleSystem, ConeDirectionsStayWithinTheAngleAndFollowItsChanges) {
  struct Case {
    Vec3 axis;
    float angle;
  };
  // One system, its cone changed between emissions.
  const Case cases[] = {{{1, 0, 0}, 20}, {{0, 0, -2}, 5}, {{0, 0, -2}, 60}, {{0, 1, 0}, 0}};
  // A burst of zero leaves Emit as the only source of particles.
  FxWorld w(Burst(0, {2, 2}));
  for (const Case& c : cases) {
    w.fx().def.axis = c.axis;
    w.fx().def.coneAngle = c.angle;
    // Removes particles sent out under the previous cone, which would fail the new angle check.
    w.fx().Clear();
    w.fx().Emit(200);
    // The particles must leave the origin first, since their position is used as their direction
    // of travel.
    w.Frames(10);
    std::vector<MeshInstance> out;
    w.fx().CollectInstances(out);
    ASSERT_EQ(out.size(), 200u);
    for (const auto& m : out) {
      const Vec3 p(m.model[3]);
      // Being within the angle means the cosine is at least that of the angle: 0.5 for 60 degrees,
      // 1 for 0. The axis is normalised here because a case may give it any length, such as 2.
      ASSERT_GE(glm::dot(glm::normalize(p), glm::normalize(c.axis)), std::cos(c.angle * kDeg2Rad) - 1e-4f)
          << "axis " << c.axis.x << " " << c.axis.y << " " << c.axis.z << " angle " << c.angle;
    }
  }
}

TEST(ParticleSystem, DrawsTintedSizedInstancesOverLife) {
  ParticleSystemDef def = Burst(3, {1, 1});
  // With no start speed, gravity is the only thing that moves the particles.
  def.startSpeed = {0, 0};
  def.startSize = {0.5f, 0.5f};
  def.gravity = 10;
  def.sizeOverLife = {{0, 1.f}, {1, 0.f}};
  def.colorOverLife = {{0, Color::White()}, {1, Color::Clear()}};
  FxWorld w(def);
  Bounds b;
  EXPECT_FALSE(w.fx().WorldBounds(b));  // nothing emitted yet
  w.Frames(31);                         // the burst came on frame 1: half a life ago
  std::vector<MeshInstance> out;
  w.fx().CollectInstances(out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_NE(out[0].mesh, nullptr);
  ASSERT_NE(out[0].material, nullptr);
  EXPECT_TRUE(out[0].material->unlit);
  EXPECT_NEAR(out[0].tint.a, 0.5f, 1e-3f);
  EXPECT_NEAR(out[0].model[0].x, 0.25f, 1e-3f);  // half the start size
  ASSERT_TRUE(w.fx().WorldBounds(b));
  // Half a second of fall is 0.5 * 10 * 0.25 = 1.25 down; the tolerance leaves room for stepping
  // by frames.
  EXPECT_NEAR(b.center().y, -0.5f * 10 * 0.5f * 0.5f, 0.1f);  // falling under gravity
}

TEST(ParticleSystem, ReactivationRestartsAnAwakeEffect) {
  ParticleSystemDef def = Burst(4, {0.2f, 0.2f});
  def.duration = 0.25f;
  FxWorld w(def);
  // Half a second outlasts both the 0.25 s cycle and the 0.2 s lifetime.
  w.Frames(30);
  EXPECT_FALSE(w.fx().IsAlive());
  w.Get("Fx").SetActive(false);
  w.Get("Fx").SetActive(true);  // a pooled effect shown again
  EXPECT_TRUE(w.fx().IsPlaying());
  w.Frames(1);
  EXPECT_EQ(w.fx().ParticleCount(), 4);
  w.fx().Play();  // already playing: no second burst
  // The first four particles are still alive, so a second burst would show as eight.
  w.Frames(1);
  EXPECT_EQ(w.fx().ParticleCount(), 4);
}

}  // namespace
}  // namespace engine
