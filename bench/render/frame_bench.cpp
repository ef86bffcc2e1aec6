// Frame cost of a demo-like scene: 50 lit boxes under one camera, with fog, on the null renderer
// (view tests, culling and overlay calls only) and on the GLES2 renderer offscreen (Mesa).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// Turns its object a little every frame, so transforms change as in play.
class Spin : public Behaviour {
 public:
  void OnTick() override { transform().SetEulerAngles(transform().eulerAngles() + Vec3(0, 1, 0.5f)); }
};

void BuildDemo(Engine& e) {
  RenderSystem& rs = *e.GetSystem<RenderSystem>();
  rs.settings.fog = Fog{.enabled = true, .color = Color::Hex(0x9FD4F0), .start = 10, .end = 40};
  GameObject& cam = e.CreateObject("Main Camera");
  cam.SetTag(Camera::kMainCameraTag);
  cam.transform().SetPosition({0, 0, -12});
  cam.AddComponent<Camera>().backgroundColor = Color::Hex(0x9FD4F0);
  auto mesh = Mesh::Box();
  auto material = std::make_shared<Material>();
  material->color = Color::Hex(0xF0C080);
  for (int i = 0; i < 50; ++i) {
    GameObject& box = e.CreateObject("Box " + std::to_string(i));
    box.transform().SetPosition(
        {static_cast<float>(i % 5) * 2 - 4, static_cast<float>(i / 5) * 1.6f - 7, static_cast<float>(i % 7)});
    box.AddComponent<MeshRenderer>(mesh, material);
    box.AddComponent<Spin>();
  }
}

void RunDemo(benchmark::State& state, Engine& e) {
  e.scenes.Register(0, "Demo", BuildDemo);
  e.Boot(0);
  for (int i = 0; i < 5; ++i) e.RunFrame(1.f / 60);  // uploads and first-frame work out of the way
  for (auto _ : state) e.RunFrame(1.f / 60);
  state.SetItemsProcessed(state.iterations());
}

void BM_DemoFrameNull(benchmark::State& state) {
  Engine e;
  e.AddSystem(std::make_unique<RenderSystem>(e, RenderBackend::Null));
  RunDemo(state, e);
}
BENCHMARK(BM_DemoFrameNull);

void BM_DemoFrameGles2Offscreen(benchmark::State& state) {
  Engine e{EngineConfig{.seed = 1,
                        .displayWidth = static_cast<int>(state.range(0)),
                        .displayHeight = static_cast<int>(state.range(1))}};
  std::string error;
  auto platform = SdlPlatform::Create(e, {.offscreen = true}, &error);
  if (!platform) {
    state.SkipWithError(("no GLES 2.0 context: " + error).c_str());
    return;
  }
  auto surface = platform->surface();
  e.AddSystem(std::move(platform));
  RenderSystem& rs = e.AddSystem(std::make_unique<RenderSystem>(e, RenderBackend::Gles2, surface));
  if (rs.backend() != RenderBackend::Gles2) {
    state.SkipWithError("the GLES2 renderer did not start");
    return;
  }
  RunDemo(state, e);
  // Reading one frame back waits for the GPU, so the last frames are counted in full.
  rs.ReadFrame();
}
BENCHMARK(BM_DemoFrameGles2Offscreen)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

// The GL driver's own start-up allocations are reported as leaks of an unloaded module.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
