// Triangle meshes in object space, with the procedural shapes the scenes are built from.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/detail/gpu_resource.h"

namespace engine {

struct Bounds {
  Vec3 min{0, 0, 0}, max{0, 0, 0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<uint16_t> indices;  // triangles
  Bounds bounds;

  void RecalculateBounds();

  // A box centred on the origin with the given size; each face maps the whole texture.
  static std::shared_ptr<Mesh> Box(Vec3 size = {1, 1, 1});
  // A quad in the x-y plane facing -z (towards a default camera), centred on the origin.
  static std::shared_ptr<Mesh> Quad(Vec2 size = {1, 1});
  // A flat disc in the x-y plane facing -z.
  static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 24);
  // A UV sphere.
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 8, int segments = 12);

  // Call after editing the arrays of a mesh that was already drawn, so the renderer uploads it again.
  void MarkChanged() { ++version; }
  uint64_t version = 0;

  // Renderer-private copy on the GPU; released with the mesh.
  mutable std::shared_ptr<detail::GpuResource> gpu;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
