// A headless engine with a render system, and small builders for cameras and boxes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace engine::testing {

// A camera at position looking along +z, tagged as the main camera.
inline Camera& AddMainCamera(Engine& e, Vec3 position = {0, 0, -10}, float fov = 60) {
  GameObject& go = e.CreateObject("Main Camera");
  go.SetTag(Camera::kMainCameraTag);
  go.transform().SetPosition(position);
  Camera& cam = go.AddComponent<Camera>();
  cam.fieldOfView = fov;
  return cam;
}

inline MeshRenderer& AddBox(Engine& e, const std::string& name, Vec3 position, Color color = Color::Red(),
                            GameObject* parent = nullptr) {
  GameObject& go = e.CreateObject(name, parent);
  go.transform().SetPosition(position);
  auto material = std::make_shared<Material>();
  material->color = color;
  return go.AddComponent<MeshRenderer>(Mesh::Box(), material);
}

// Boots scene 0 built by build, on an engine whose render system runs the given backend.
inline RenderSystem& BootRendered(Engine& e, std::function<void(Engine&)> build,
                                  RenderBackend backend = RenderBackend::Null,
                                  std::shared_ptr<RenderSurface> surface = nullptr) {
  RenderSystem& rs = e.AddSystem(std::make_unique<RenderSystem>(e, backend, std::move(surface)));
  e.scenes.Register(0, "Test", std::move(build));
  e.Boot(0);
  return rs;
}

// Writes "<object>:enter" / "<object>:leave" into a shared log.
class ViewLog : public Behaviour {
 public:
  explicit ViewLog(std::vector<std::string>& log) : log_(log) {}
  void OnEnterView() override { log_.push_back(gameObject().name() + ":enter"); }
  void OnLeaveView() override { log_.push_back(gameObject().name() + ":leave"); }
  std::vector<std::string>& log_;
};

}  // namespace engine::testing
