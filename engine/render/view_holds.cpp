// The view tests' holds: a watched mesh renderer that moved keeps its last exact answer while
// nothing below the root of its chain changed and the root's travel, with the view's drift, stays
// within the margin of that test. Kept apart from the render system's frame so that what the
// compiler makes of the drawing stays as it was.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine {

inline bool RenderSystem::Stood(const MeshRenderer& r) {
  return r.cache_.worldVersion == r.gameObject().transform().worldVersion();
}

void RenderSystem::AdvanceDrift(const Frustum& frustum, uint64_t serial) {
  if (driftView_ != serial) {
    drift_.Advance(frustum);
    driftView_ = serial;
  }
}

namespace {
// Rounding allowance per unit of a hold's magnitude: the box's coordinates come from a few sums of
// four products at each level, each within 2^-22 of the magnitudes summed; 16 times that.
constexpr double kRounding = 0x1p-18;
// The largest over x, y and z of |m[3]| + |m[0]| |c.x| + |m[1]| |c.y| + |m[2]| |c.z|: the magnitudes
// summed when m moves the point c.
double Magnitude(const Mat4& m, const Vec3& c) {
  double most = 0;
  for (int k = 0; k < 3; ++k) {
    double sum = std::fabs(double(m[3][k]));
    for (int i = 0; i < 3; ++i) sum += std::fabs(double(m[i][k])) * std::fabs(double(c[i]));
    most = std::max(most, sum);
  }
  return most;
}
}  // namespace

void RenderSystem::Hold(const MeshRenderer& r, ViewHold& hold, const Frustum& frustum, bool inside) {
  hold.valid = false;
  const MeshRenderer::DrawCache& c = r.cache_;
  float margin;
  if (frustum.Intersects(c.bounds, margin) != inside) return;
  const Transform* t = &r.transform();
  const Transform* chain[ViewHold::kMaxDepth];
  int depth = 0;
  for (const Transform* p = t->parent(); p; p = t->parent()) {
    if (depth == ViewHold::kMaxDepth) return;
    hold.versions[depth] = t->localVersion();
    chain[depth++] = t;
    t = p;
  }
  // The root's world translation is its position, exactly; each level below adds its parent's
  // turn and scale of its own position, the box its centre and half size.
  double magnitude = 0;
  for (int k = depth - 1; k >= 0; --k) {
    const Transform& parent = k + 1 < depth ? *chain[k + 1] : *t;
    magnitude += Magnitude(parent.LocalToWorld(), chain[k]->localPosition());
  }
  magnitude += Magnitude(c.model, r.mesh->bounds.center());
  const Vec3 far = glm::max(glm::abs(c.bounds.min), glm::abs(c.bounds.max));
  magnitude += std::max(double(far.x), std::max(double(far.y), double(far.z)));
  if (!std::isfinite(magnitude)) return;
  hold.mark = drift_.Remember(c.bounds, margin);
  hold.depth = static_cast<uint8_t>(depth);
  hold.mesh = r.mesh.get();
  hold.meshVersion = r.mesh->version;
  hold.rootPosition = t->localPosition();
  hold.rootRotation = t->localRotation();
  hold.rootScale = t->localScale();
  hold.magnitude = magnitude;
  hold.inside = inside;
  hold.valid = true;
}

RenderSystem::Kept RenderSystem::Keeps(const MeshRenderer& r, const ViewHold& hold) const {
  const Mesh* mesh = r.mesh.get();
  if (mesh != hold.mesh || mesh->version != hold.meshVersion) return Kept::Changed;
  const GameObject* o = &r.gameObject();
  for (int k = 0; k < hold.depth; ++k) {
    // Unchanged, so its parent is the one it had.
    if (o->transform().localVersion() != hold.versions[k]) return Kept::Changed;
    o = o->parent();
  }
  if (!o || o->parent()) return Kept::Changed;
  const Transform& root = o->transform();
  const Quat q = root.localRotation();
  const Vec3 scale = root.localScale();
  if (!SameBits(q, hold.rootRotation) || !SameBits(scale, hold.rootScale))
    return Kept::Changed;
  // With the turns and scales of the chain as they were, the box moved as its root did, give or
  // take the rounding of its coordinates then and now.
  const Vec3 p = root.localPosition();
  const double dx = std::fabs(double(p.x) - double(hold.rootPosition.x));
  const double dy = std::fabs(double(p.y) - double(hold.rootPosition.y));
  const double dz = std::fabs(double(p.z) - double(hold.rootPosition.z));
  const double moved = std::max(dx, std::max(dy, dz));
  const double rounding = (2 * hold.magnitude + (hold.depth + 3) * moved) * kRounding;
  return drift_.HoldsMoved(hold.mark, (moved + rounding) * (1 + 0x1p-40)) ? Kept::Held : Kept::Drifted;
}

inline void RenderSystem::NoteView(size_t i, bool visible) {
  ViewState& st = views_[i];
  if (!st.primed) {
    st.primed = true;
    st.visible = visible;
    return;
  }
  if (visible == st.visible) return;
  st.visible = visible;
  // A deactivated object's behaviours hear nothing; it counts as new when it comes back.
  GameObject& o = allDrawables_[i]->gameObject();
  if (o.activeInHierarchy() && !o.destroyRequested()) viewChanges_.push_back({Ref<GameObject>(&o), visible});
}

void RenderSystem::HeldViewTests(const Camera* cam, const Frustum& frustum, uint64_t serial) {
  for (size_t w = 0; w < watchedViews_.size(); ++w) {
    const size_t i = watchedViews_[w];
    const Drawable* d = allDrawables_[i];
    const MeshRenderer* mesh = As<MeshRenderer>(d);
    ViewHold& hold = holds_[w];
    // One that stood still keeps its answer in its cache more cheaply.
    const bool seeks = mesh && cam && d->ActiveAndEnabled() && mesh->mesh && !Stood(*mesh) && hold.Tries();
    if (seeks) {
      AdvanceDrift(frustum, serial);
      if (hold.valid) {
        const Kept kept = Keeps(*mesh, hold);
        hold.changes = kept == Kept::Changed ? hold.changes + 1 : 0;
        if (kept == Kept::Held) {
          held_ = true;
          NoteView(i, hold.inside);
          continue;
        }
      }
    }
    const bool visible = TestWatched(*d, mesh, cam, frustum, serial);
    if (seeks) Hold(*mesh, hold, frustum, visible);
    NoteView(i, visible);
  }
}

}  // namespace engine
