// The table of entry points a renderer backend fills (null: headless, gles2: the GPU). The render
// system decides what is drawn, with which camera, in which order; a backend only draws it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/overlay.h"
#include "engine/render/picture.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_target.h"

namespace engine::detail {

// One instance as the GPU is handed it. The matrices point into the renderer's caches (or its
// per-frame store for instances without one), valid until the view has been drawn.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  const Mat4* model = nullptr;
  const Mat4* mvp = nullptr;
  const glm::mat3* normalMatrix = nullptr;  // inverse transpose of the model's linear part
  float viewDepth = 0;           // distance along the camera's forward (transparent items sort by it)
  bool mirrored = false;         // the model mirrors, which turns the winding over
  Color color = Color::White();  // material colour times the tint
  Vec4 uvTransform{
      1, 1, 0, 0};  // texture scale (x, y) and offset (z, w); a repeating texture's offset as its fraction
};

struct ViewSetup {
  Mat4 view{1.f}, projection{1.f};
  Vec3 cameraPosition{0, 0, 0};
  CameraClear clear = CameraClear::SolidColor;
  Color clearColor = Color::Black();
  const RenderSettings* settings = nullptr;
};

class GpuBackend {
 public:
  virtual ~GpuBackend() = default;
  // Starts a screen frame at the render resolution (cleared to black).
  virtual void BeginFrame(int width, int height) = 0;
  // Draws one camera's view into target (null: the screen frame). Opaque items come in any
  // order, transparent ones back to front.
  virtual void DrawView(RenderTarget* target, const ViewSetup& view, const std::vector<DrawItem>& opaque,
                        const std::vector<DrawItem>& transparent) = 0;
  // Draws the overlay over the screen frame; overlay positions are display pixels.
  virtual void DrawOverlay(const Overlay& overlay, Vec2 displaySize) = 0;
  // Shows the screen frame in the window, scaled to fit with bars; (0, 0): no window.
  virtual void Present(glm::ivec2 drawableSize, Vec2 displaySize) = 0;
  // The last screen frame scaled to width x height; nothing (and the reason) without pixels.
  virtual std::optional<Picture> ReadFrame(int width, int height, std::string* error) = 0;
  // The target's full image.
  virtual Picture ReadTarget(const RenderTarget& target) = 0;
};

std::unique_ptr<GpuBackend> MakeNullBackend();
// Needs a current GLES 2.0 context; null (and the reason) without one.
std::unique_ptr<GpuBackend> MakeGles2Backend(Log& log, std::string* error);

}  // namespace engine::detail
