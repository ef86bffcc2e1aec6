// Cost of one physics tick: 50 boxes dropped in a heap onto a floor, stepped for 600 ticks
// (ten seconds: the fall, the pile-up and the settled heap), 2D and 3D, contact events included;
// and a 3D stream of stones that code moves past a kinematic bear, as the games have.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"

namespace {

constexpr int kBodies = 50;
constexpr int kTicks = 600;

class HitCounter : public engine::Behaviour {
 public:
  void OnCollisionBegin2D(const engine::Collision2D&) override { ++hits; }
  void OnCollisionBegin(const engine::Collision&) override { ++hits; }
  int hits = 0;
};

// Five columns of ten, slightly offset so the heap topples.
engine::Vec3 Slot(int i) {
  return {(i % 5) * 1.2f + (i / 5) * 0.05f, 1.f + (i / 5) * 1.1f, 0};
}

void Build2D(engine::Engine& en) {
  auto& floor = en.CreateObject("Floor");
  floor.transform().SetLocalPosition({2.5f, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {40, 1}});
  for (int i = 0; i < kBodies; ++i) {
    auto& box = en.CreateObject("Box");
    box.transform().SetLocalPosition(Slot(i));
    box.AddComponent<engine::Body2D>();
    box.AddComponent<engine::BoxCollider2D>();
    box.AddComponent<HitCounter>();
  }
}

void Build3D(engine::Engine& en) {
  auto& floor = en.CreateObject("Floor");
  floor.transform().SetLocalPosition({2.5f, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {40, 1, 40}});
  for (int i = 0; i < kBodies; ++i) {
    auto& box = en.CreateObject("Box");
    box.transform().SetLocalPosition(Slot(i));
    box.AddComponent<engine::Body3D>();
    box.AddComponent<engine::BoxCollider>();
    box.AddComponent<HitCounter>();
  }
}

// Carries its row down the stream and back to the far end once it has passed.
class Drift : public engine::Behaviour {
 public:
  void OnTick() override {
    engine::Transform& t = transform();
    engine::Vec3 p = t.localPosition();
    p.z -= 8 * engine().time.Delta();
    if (p.z < -16) p.z += 16 * 7;
    t.SetLocalPosition(p);
  }
};

// Slides its object across the stream and back, two units a second.
class Sway : public engine::Behaviour {
 public:
  void OnTick() override {
    engine::Vec3 p = transform().localPosition();
    if (std::abs(p.x) > 4) speed_ = p.x > 0 ? -2.f : 2.f;
    p.x += speed_ * engine().time.Delta();
    transform().SetLocalPosition(p);
  }

 private:
  float speed_ = 2;
};

// Sixteen rows of stones (no bodies) under a parent each, drifting past a kinematic bear that
// slides from side to side, over a water trigger and between banks that stand still.
void BuildStream(engine::Engine& en) {
  for (int i = 0; i < 16; ++i) {
    auto& row = en.CreateObject("Row");
    row.transform().SetLocalPosition({(i % 3 - 1) * 2.5f, 0, i * 7.f});
    row.AddComponent<Drift>();
    auto& stone = en.CreateObject("Stone", &row);
    stone.AddComponent<engine::BoxCollider>(
        engine::BoxColliderDef{.center = {0, -0.5f, 0}, .size = {3, 1, 3}});
  }
  auto& water = en.CreateObject("Water");
  water.transform().SetLocalPosition({0, -2, 60});
  water.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {120, 2, 300}, .isTrigger = true});
  for (float side : {-1.f, 1.f}) {
    auto& bank = en.CreateObject("Bank");
    bank.transform().SetLocalPosition({side * 12, 0, 60});
    bank.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {4, 2, 300}});
  }
  auto& bear = en.CreateObject("Bear");
  bear.transform().SetLocalPosition({0, 1.5f, 0});
  bear.AddComponent<engine::Body3D>(engine::Body3DDef{.isKinematic = true});
  bear.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.2f, 1.5f, 1}, .isTrigger = true});
  bear.AddComponent<Sway>();
  bear.AddComponent<HitCounter>();
}

template <class PhysicsSystem>
void RunWorld(benchmark::State& state, void (*build)(engine::Engine&)) {
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<engine::Engine>();
    e->AddSystem(std::make_unique<PhysicsSystem>(*e));
    e->scenes.Register(0, "Bench", build);
    e->Boot(0);
    state.ResumeTiming();
    for (int t = 0; t < kTicks; ++t) e->RunFrame(1.f / 60);
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  state.counters["per_tick"] =
      benchmark::Counter(kTicks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_World2D_50Bodies_600Ticks(benchmark::State& state) {
  RunWorld<engine::Physics2DSystem>(state, Build2D);
}
void BM_World3D_50Boxes_600Ticks(benchmark::State& state) {
  RunWorld<engine::Physics3DSystem>(state, Build3D);
}

BENCHMARK(BM_World2D_50Bodies_600Ticks)->Unit(benchmark::kMillisecond);
void BM_World3D_StreamOfStones_600Ticks(benchmark::State& state) {
  RunWorld<engine::Physics3DSystem>(state, BuildStream);
}

BENCHMARK(BM_World3D_50Boxes_600Ticks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_World3D_StreamOfStones_600Ticks)->Unit(benchmark::kMillisecond);

}  // namespace
