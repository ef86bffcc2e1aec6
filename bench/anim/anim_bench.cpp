// Frame cost of the animation, particle and tween systems at scene-like and heavier loads.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/animation.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace {

using namespace engine;

// A bear-like figure: a body with four limbs, each limb flapping on its own curve.
ClipPtr FlapClip(const char* name, float amplitude) {
  // The first and last keys are equal, so the 0.5 s loop closes without a jump; the swing peaks at
  // 0.25 s.
  auto c = std::make_shared<AnimationClip>(name, WrapMode::Loop);
  for (const char* limb : {"Arm_L", "Arm_R", "Leg_L", "Leg_R"})
    c->Euler(limb, {{0, {0, 0, 0}}, {0.25f, {0, 0, amplitude}}, {0.5f, {0, 0, 0}}}, Interpolation::Smooth);
  c->Position("", {{0, {0, 0, 0}}, {0.25f, {0, 0.2f, 0}}, {0.5f, {0, 0, 0}}});
  return c;
}

// Boot builds the scene before the timed loop, so only frames are measured. The figures share two
// clips, and items are figure-frames, which makes the rates for 10 and 200 figures comparable.
void BM_AnimatedFigures(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  Engine e;
  e.AddSystem(std::make_unique<AnimationSystem>(e));
  const ClipPtr idle = FlapClip("Idle", 10), fly = FlapClip("Fly", 60);
  e.scenes.Register(0, "Bench", [&](Engine& en) {
    for (int i = 0; i < figures; ++i) {
      auto& body = en.CreateObject("Bear");
      // The names must match the tracks in FlapClip. With its body each figure is five objects, so
      // 200 figures make 1000.
      for (const char* limb : {"Arm_L", "Arm_R", "Leg_L", "Leg_R"}) en.CreateObject(limb, &body);
      auto& anim = body.AddComponent<Animation>();
      anim.AddClip(idle);
      anim.AddClip(fly);
      // Half of them blend two clips, the costlier case.
      if (i % 2) anim.Blend("Fly", 0.5f, 0.f);
    }
  });
  e.Boot(0);
  for (auto _ : state) e.RunFrame(1.f / 60);
  state.SetItemsProcessed(state.iterations() * figures);
}
BENCHMARK(BM_AnimatedFigures)->Arg(10)->Arg(200);

void BM_Particles(benchmark::State& state) {
  const int systems = static_cast<int>(state.range(0));
  Engine e;
  e.AddSystem(std::make_unique<AnimationSystem>(e));
  e.scenes.Register(0, "Bench", [&](Engine& en) {
    for (int i = 0; i < systems; ++i)
      en.CreateObject("Fx").AddComponent<ParticleSystem>(
          ParticleSystemDef{.lifetime = {0.8f, 1.2f},
                            .gravity = 9.81f,
                            .rateOverTime = 500,
                            .colorOverLife = {{0, Color::White()}, {1, Color::Clear()}}});
  });
  e.Boot(0);
  // 90 frames are 1.5 s, past the longest lifetime of 1.2 s, so by then deaths balance births.
  // Without this the first timed frames would be cheaper than the rest.
  for (int i = 0; i < 90; ++i) e.RunFrame(1.f / 60);  // reach the steady count
  std::vector<MeshInstance> instances;
  std::vector<ParticleSystem*> all;
  // Gathered once, so the search is not timed. The pointers stay usable because nothing here
  // destroys objects, and they go unchecked because the scene gives each of its objects a particle
  // system.
  e.ForEachObject([&](GameObject& o) { all.push_back(o.GetComponent<ParticleSystem>()); });
  for (auto _ : state) {
    e.RunFrame(1.f / 60);
    // Clearing keeps the vector's capacity, so once it has grown, frames of similar size do not
    // time allocations.
    instances.clear();
    for (auto* p : all) p->CollectInstances(instances);
    // Keeps the compiler from dropping the collected instances as unused.
    benchmark::DoNotOptimize(instances.data());
  }
  // The count from the last frame, over all systems together.
  state.counters["particles"] = static_cast<double>(instances.size());
}
BENCHMARK(BM_Particles)->Arg(1)->Arg(20);

void BM_Tweens(benchmark::State& state) {
  const int tweens = static_cast<int>(state.range(0));
  Engine e;
  e.AddSystem(std::make_unique<TweenSystem>(e));
  e.scenes.Register(0, "Bench", [&](Engine& en) {
    for (int i = 0; i < tweens; ++i) {
      // Each leg takes 0.4 s, or 24 frames, and the tweens are set to repeat, so the load does not
      // fade during a long measurement.
      TweenDef d = TweenDef::Scale({1, 1, 1}, {1.3f, 1.3f, 1}, 0.4f);
      d.ease = Ease::OutElastic;
      d.loops = -1;
      d.loopType = LoopType::Yoyo;
      en.CreateObject("T").AddComponent<Tween>(d);
    }
  });
  e.Boot(0);
  for (auto _ : state) e.RunFrame(1.f / 60);
  state.SetItemsProcessed(state.iterations() * tweens);
}
BENCHMARK(BM_Tweens)->Arg(50)->Arg(1000);

}  // namespace
