/*
 * Turns a mesh, a material and the object's transform into a world-space instance and box for the
 * renderer. Both come from one cache, which Rebuild refills in stages so that a change of position
 * alone keeps the costlier results.
 */
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/detail/matrix_lanes.h"

namespace engine {

// The first call swaps the shared material for a private copy, so edits such as SetTint leave
// other renderers alone; later calls return that same copy.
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
  // The tint stays white because SetTint writes into the material's colour; passing it here too
  // would apply it twice, 0.5 becoming 0.25.
  out.push_back(MeshInstance{mesh.get(), Refresh().model, shared_.get(), Color::White()});
}

bool MeshRenderer::WorldBounds(Bounds& out) const {
  if (!mesh) return false;
  out = Refresh().bounds;
  return true;
}

namespace {
// Arvo's method in two parts: the half size along each world axis (detail::ExtentOf), which
// depends on the matrix's first three columns only, and the box around the moved centre.
Bounds TransformedBox(const Bounds& local, const Mat4& m, const Vec3& extent) {
  const Vec3 c = Vec3(m * Vec4(local.center(), 1.f));
  return {c - extent, c + extent};
}
}  // namespace

// Needs a mesh, which is dereferenced unchecked.
void MeshRenderer::Rebuild(uint64_t worldVersion) const {
  const Transform& t = transform();
  const uint64_t linear = t.linearVersion();  // brings the world matrix up to date
  cache_.model = t.LocalToWorld();
  const bool sameMesh = cache_.mesh == mesh.get() && cache_.meshVersion == mesh->version;
  if (cache_.linearVersion != linear) {
    cache_.linearDone = cache_.extentDone = false;
    cache_.mvpLinear = 0;
    cache_.linearVersion = linear;
  }
  // The extent survives a pure move: a unit box shifted to x = 3 keeps 0.5 and spans 2.5 to 3.5.
  if (!cache_.extentDone || !sameMesh) {
    cache_.extent = detail::ExtentOf(mesh->bounds, cache_.model);
    cache_.extentDone = true;
  }
  cache_.bounds = TransformedBox(mesh->bounds, cache_.model, cache_.extent);
  cache_.mesh = mesh.get();
  cache_.meshVersion = mesh->version;
  cache_.worldVersion = worldVersion;
  cache_.view = cache_.mvpView = 0;
}

Bounds TransformBounds(const Bounds& local, const Mat4& m) {
  return TransformedBox(local, m, detail::ExtentOf(local, m));
}

}  // namespace engine
