// A headless engine with the local services (and, when asked, a UI and the null renderer), a
// small scene, and taps stepped through real frames.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/services_local/local_services.h"
#include "engine/ui/ui_system.h"

namespace engine::servicestest {

constexpr float kFrame = 1.f / 60.f;

// Records what the game would hear: presses this frame, app pause notices.
class GameEar : public Behaviour {
 public:
  int presses = 0;
  std::vector<bool> pauses;
  void OnTick() override {
    if (engine().input.PointerPressed()) ++presses;
  }
  void OnAppPause(bool paused) override { pauses.push_back(paused); }
};

struct RigOptions {
  LocalServicesSettings services;
  bool withUi = false;                 // a UiSystem after the services, as the app adds it
  bool withRenderer = false;           // the null renderer, so overlays are filled
  std::function<void(Engine&)> build;  // extra scene content
};

class Rig {
 public:
  explicit Rig(RigOptions options = {}) {
    e = std::make_unique<Engine>();
    services = InstallLocalServices(*e, std::move(options.services));
    if (options.withUi) e->AddSystem(std::make_unique<UiSystem>(*e));
    if (options.withRenderer) render = &e->AddSystem(std::make_unique<RenderSystem>(*e, RenderBackend::Null));
    e->scenes.Register(0, "Test", [this, build = std::move(options.build)](Engine& en) {
      ear = &en.CreateObject("Ear").AddComponent<GameEar>();
      if (build) build(en);
    });
    e->Boot(0);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) e->RunFrame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  void Tap(Vec2 p) {
    e->input.QueuePress(p);
    e->RunFrame(kFrame);
    e->input.QueueRelease();
    e->RunFrame(kFrame);
  }
  // Where automation would tap an active object by name.
  std::optional<Vec2> PointOf(const std::string& name) const {
    GameObject* o = e->Find(name);
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    for (auto& s : e->systems())
      if (auto p = s->ScreenPointOf(*o)) return p;
    return std::nullopt;
  }
  bool TapNamed(const std::string& name) {
    auto p = PointOf(name);
    if (!p) return false;
    Tap(*p);
    return true;
  }
  // Vertices the services put into the overlay this frame (the rig has no UI drawing there).
  size_t OverlayVertices() const {
    size_t n = 0;
    for (const Batch2D& b : render->overlay().batches()) n += b.vertices.size();
    return n;
  }

  std::unique_ptr<Engine> e;
  LocalServices services;
  RenderSystem* render = nullptr;
  GameEar* ear = nullptr;
};

}  // namespace engine::servicestest
