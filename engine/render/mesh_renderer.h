// Draws one mesh with one material at its object's transform. Renderers share their material
// until material() is first asked for: from then on this renderer draws its own copy.
#pragma once

#include "engine/core/tintable.h"
#include "engine/render/drawable.h"

namespace engine {

class MeshRenderer : public Drawable, public Tintable {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), shared_(std::move(material)) {}

  MeshPtr mesh;

  // The material this renderer draws with; after material() this is the renderer's own copy.
  const MaterialPtr& sharedMaterial() const { return shared_; }
  // Draws with m (shared as given) from now on, dropping an own copy.
  void SetSharedMaterial(MaterialPtr m) {
    shared_ = std::move(m);
    ownCopy_ = false;
  }
  // This renderer's own material: copied from the shared one on first access, so changes here
  // leave other renderers alone.
  Material& material();
  bool HasOwnMaterial() const { return ownCopy_; }

  // The material colour ("_Color"); setting it makes the renderer's own copy.
  Color GetTint() const override;
  void SetTint(const Color& c) override;

  void CollectInstances(std::vector<MeshInstance>& out) const override;
  bool WorldBounds(Bounds& out) const override;

 private:
  mutable Bounds cachedBounds_;
  mutable const Mesh* boundsMesh_ = nullptr;
  mutable uint64_t boundsMeshVersion_ = 0, boundsVersion_ = 0;
  MaterialPtr shared_;
  bool ownCopy_ = false;
};

// The world-space box around a local box under a transform matrix.
Bounds TransformBounds(const Bounds& local, const Mat4& toWorld);

}  // namespace engine
