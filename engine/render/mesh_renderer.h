// Draws one mesh with one material at its object's transform. Renderers share their material
// until material() is first asked for: from then on this renderer draws its own copy.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/tintable.h"
#include "engine/core/transform.h"
#include "engine/render/drawable.h"
#include "engine/render/frustum.h"

namespace engine {

class MeshRenderer : public Drawable, public Tintable {
 public:
  // The renderer reads a mesh renderer's instance from its cache, without the hooks.
  using KindOf = MeshRenderer;
  static constexpr Kind kKind = kMeshRendererKind;
  MeshRenderer() { AddKind(kKind); }
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), shared_(std::move(material)) {
    AddKind(kKind);
  }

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

  // Final: the renderer reads the instance from the cache below instead of calling these.
  void CollectInstances(std::vector<MeshInstance>& out) const final;
  bool WorldBounds(Bounds& out) const final;

 private:
  friend class RenderSystem;
  // What only changes with the transform or the mesh (most renderers stand still), and what
  // also changes with the view-projection it was worked out for.
  struct DrawCache {
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0, worldVersion = 0;
    // Beside the keys above, so that a renderer that keeps its culling costs one cache line.
    uint64_t view = 0;        // the render system's number of a view-projection; 0: none
    FrustumDrift::Mark mark;  // of the last test of these bounds; read while view != 0
    bool inside = false;      // inside the view of `view`
    bool mirrored = false, linearDone = false;
    Bounds bounds;
    Mat4 model{1.f};
    // What depends on the model's rotation and scale alone outlives a move: the normal matrix
    // and mirrored (valid while linearDone) and the half size of the bounds (while extentDone).
    uint64_t linearVersion = 0;
    Vec3 extent{0.f};
    glm::mat3 normalMatrix{1.f};
    bool extentDone = false;
    // The mvp is whole for the view numbered mvpView; its first three columns also outlive a
    // view that only moved, numbered by the render system apart (mvpLinear; 0: none).
    uint64_t mvpView = 0, mvpLinear = 0;
    Mat4 mvp{1.f};
  };
  // The cache brought up to date with the transform and the mesh; needs a mesh.
  const DrawCache& Refresh() const;
  void Rebuild(uint64_t worldVersion) const;

  // Beside the mesh: every drawn renderer reads both.
  MaterialPtr shared_;
  bool ownCopy_ = false;
  mutable DrawCache cache_;
};

inline const MeshRenderer::DrawCache& MeshRenderer::Refresh() const {
  const uint64_t version = gameObject().transform().worldVersion();
  if (cache_.mesh != mesh.get() || cache_.meshVersion != mesh->version || cache_.worldVersion != version)
    Rebuild(version);
  return cache_;
}

// The world-space box around a local box under a transform matrix.
Bounds TransformBounds(const Bounds& local, const Mat4& toWorld);

}  // namespace engine
