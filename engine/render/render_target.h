// An offscreen image a camera renders into (the score picture, the reduced "performance"
// resolution). The GPU copy lives as long as the target; the headless renderer keeps a CPU image.
#pragma once

#include <cassert>
#include <memory>

#include "engine/render/detail/gpu_resource.h"
#include "engine/render/picture.h"

namespace engine {

class RenderTarget {
 public:
  // Size in pixels (typically 512 x 512); depthBits 24 or 16 (0: no depth buffer). A GPU without
  // 24-bit depth buffers gets 16.
  RenderTarget(int width, int height, int depthBits = 24)
      : width_(width), height_(height), depthBits_(depthBits) {
    assert(width > 0 && height > 0 && "render target sizes must be positive");
  }
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int depthBits() const { return depthBits_; }

  // What the headless renderer "drew": the last clear colour (empty until first rendered).
  Picture cpuImage;
  // Renderer-private GPU framebuffer.
  mutable std::shared_ptr<detail::GpuResource> gpu;

 private:
  int width_, height_, depthBits_;
};

using RenderTargetPtr = std::shared_ptr<RenderTarget>;

}  // namespace engine
