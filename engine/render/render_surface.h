// Where the GPU renderer's frames go: implemented by the platform that made the GL context.
// Holding the surface keeps the context alive, so the renderer can release its GPU objects.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  // The window's drawable area in pixels; (0, 0) when frames stay offscreen (no window).
  virtual glm::ivec2 DrawableSize() const = 0;
};

}  // namespace engine
