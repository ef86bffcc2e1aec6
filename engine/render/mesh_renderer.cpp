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
  out.push_back(MeshInstance{mesh.get(), Refresh().model, shared_.get(), Color::White()});
}

bool MeshRenderer::WorldBounds(Bounds& out) const {
  if (!mesh) return false;
  out = Refresh().bounds;
  return true;
}

void MeshRenderer::Rebuild(uint64_t worldVersion) const {
  cache_.model = transform().LocalToWorld();
  cache_.bounds = TransformBounds(mesh->bounds, cache_.model);
  cache_.mesh = mesh.get();
  cache_.meshVersion = mesh->version;
  cache_.worldVersion = worldVersion;
  cache_.linearDone = false;
  cache_.view = 0;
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
