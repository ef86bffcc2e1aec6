// What a renderer backend keeps on the GPU for a mesh, texture or render target. The owner
// holds it through a shared pointer, so the GPU copy is released together with the object.
#pragma once

namespace engine::detail {

struct GpuResource {
  virtual ~GpuResource() = default;
};

}  // namespace engine::detail
