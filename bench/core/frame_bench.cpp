// One frame of a scene with 1,000 active behaviours (each ticks and touches its transform).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

// Measures RunFrame over 100 parent objects with 10 spinners each. The parents carry no behaviour,
// so the 1,000 items reported per frame are the spinners alone, and the item rate reads as
// behaviours per second.
class Spinner : public engine::Behaviour {
 public:
  void OnTick() override {
    auto& t = transform();
    t.SetLocalPosition(t.localPosition() + engine::Vec3(engine().time.Delta(), 0, 0));
  }
  // Kept to a bare increment so that the transform write dominates the behaviour's own work.
  void OnPhysicsTick() override { ++ticks; }
  int ticks = 0;
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
  engine::Engine e;
  e.scenes.Register(0, "Bench", [](engine::Engine& en) {
    for (int i = 0; i < 100; ++i) {
      auto& group = en.CreateObject("Group");
      for (int j = 0; j < 10; ++j) en.CreateObject("Item", &group).AddComponent<Spinner>();
    }
  });
  e.Boot(0);
  for (auto _ : state) e.RunFrame(1.f / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Behaviours);

}  // namespace
