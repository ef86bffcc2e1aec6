#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

Material& MeshRenderer::material() {
  if (!ownCopy_) {
    shared_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
    ownCopy_ = true;
  }
  return *shared_;
}

Color MeshRenderer::GetTint() const {
  return shared_ ? shared_->color : Color::White();
}

void MeshRenderer::SetTint(const Color& c) {
  material().color = c;
}

void MeshRenderer::CollectInstances(std::vector<MeshInstance>& out) const {
  if (!mesh || !shared_ || mesh->indices.empty()) return;
  out.push_back(MeshInstance{mesh.get(), transform().LocalToWorld(), shared_.get(), Color::White()});
}

bool MeshRenderer::WorldBounds(Bounds& out) const {
  if (!mesh) return false;
  // Most renderers stand still: their bounds are reused until the object or its mesh changes.
  const uint64_t version = transform().worldVersion();
  if (boundsMesh_ != mesh.get() || boundsMeshVersion_ != mesh->version || boundsVersion_ != version) {
    cachedBounds_ = TransformBounds(mesh->bounds, transform().LocalToWorld());
    boundsMesh_ = mesh.get();
    boundsMeshVersion_ = mesh->version;
    boundsVersion_ = version;
  }
  out = cachedBounds_;
  return true;
}

Bounds TransformBounds(const Bounds& local, const Mat4& m) {
  // Centre plus the extent along each world axis (Arvo's method).
  const Vec3 c = Vec3(m * Vec4(local.center(), 1.f));
  const Vec3 e = local.size() * 0.5f;
  Vec3 ext(0.f);
  for (int axis = 0; axis < 3; ++axis)
    for (int k = 0; k < 3; ++k) ext[axis] += std::abs(m[k][axis]) * e[k];
  return {c - ext, c + ext};
}

}  // namespace engine
