#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/detail/matrix_lanes.h"
#include "engine/render/detail/render_backend.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {
constexpr size_t kInPlaceSortLimit = 64;

// A stable insertion sort: the lists are a few cameras or overlay sources, and std::stable_sort
// takes a heap buffer on every call.
template <class T, class Less>
void StableSortSmall(std::vector<T>& v, Less less) {
  for (size_t i = 1; i < v.size(); ++i)
    for (size_t j = i; j > 0 && less(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}
}  // namespace

RenderSystem::RenderSystem(Engine& engine, RenderBackend backend, std::shared_ptr<RenderSurface> surface)
    : engine_(engine), surface_(std::move(surface)) {
  if (backend == RenderBackend::Gles2) {
    std::string error;
    backend_ = detail::MakeGles2Backend(engine_.log, &error);
    if (backend_)
      backendKind_ = RenderBackend::Gles2;
    else
      engine_.log.Error("GLES2 renderer unavailable (" + error + "); frames will have no pixels");
  }
  if (!backend_) backend_ = detail::MakeNullBackend();
}

RenderSystem::~RenderSystem() {
  // The backend releases its GPU objects while the surface still holds the context.
  backend_.reset();
  surface_.reset();
}

Camera* RenderSystem::MainCamera() const {
  RefreshComponentLists();
  for (Camera* cam : allCameras_) {
    const GameObject& o = cam->gameObject();
    if (o.tag() == Camera::kMainCameraTag && cam->ActiveAndEnabled() && !o.destroyRequested()) return cam;
  }
  return nullptr;
}

void RenderSystem::AddOverlaySource(OverlaySource* source) {
  if (std::find(overlaySources_.begin(), overlaySources_.end(), source) == overlaySources_.end())
    overlaySources_.push_back(source);
}

void RenderSystem::RemoveOverlaySource(OverlaySource* source) {
  overlaySources_.erase(std::remove(overlaySources_.begin(), overlaySources_.end(), source),
                        overlaySources_.end());
}

void RenderSystem::RefreshComponentLists() const {
  // Walking the whole scene every frame costs more than the rest of the frame; the lists only
  // change when objects or components come and go.
  if (listsVersion_ == engine_.structureVersion()) return;
  // Most changes touch one tree: the others' parts of the lists are copied, not walked again.
  std::swap(oldDrawables_, allDrawables_);
  std::swap(oldCameras_, allCameras_);
  std::swap(oldSpans_, rootSpans_);
  allDrawables_.clear();
  allCameras_.clear();
  rootSpans_.clear();
  size_t next = 0;  // where the old spans are looked through for the next root
  engine_.ForEachRoot([&](GameObject& root) {
    RootSpan span{&root, static_cast<uint32_t>(allDrawables_.size()), 0,
                  static_cast<uint32_t>(allCameras_.size()), 0};
    // An unchanged root was a root then too, and the roots keep their order (a root that moves
    // changes). A root at the address of a dead one is new, so its version is too.
    size_t k = oldSpans_.size();
    if (root.subtreeVersion() <= listsVersion_)
      for (k = next; k < oldSpans_.size() && oldSpans_[k].root != &root;) ++k;
    if (k < oldSpans_.size()) {
      const RootSpan& was = oldSpans_[k];
      allDrawables_.insert(allDrawables_.end(), oldDrawables_.begin() + was.firstDrawable,
                           oldDrawables_.begin() + was.firstDrawable + was.drawables);
      allCameras_.insert(allCameras_.end(), oldCameras_.begin() + was.firstCamera,
                         oldCameras_.begin() + was.firstCamera + was.cameras);
      next = k + 1;
    } else {
      Engine::ForEachInTree(root, [this](GameObject& o) {
        for (auto& c : o.components()) {
          if (auto* d = As<Drawable>(c.get()))
            allDrawables_.push_back(d);
          else if (auto* cam = As<Camera>(c.get()))
            allCameras_.push_back(cam);
        }
      });
    }
    span.drawables = static_cast<uint32_t>(allDrawables_.size()) - span.firstDrawable;
    span.cameras = static_cast<uint32_t>(allCameras_.size()) - span.firstCamera;
    rootSpans_.push_back(span);
  });
  listsVersion_ = engine_.structureVersion();
}

const RenderSystem::Scene& RenderSystem::CollectScene() {
  RefreshComponentLists();
  scene_.cameras.clear();
  for (Camera* cam : allCameras_)
    if (cam->ActiveAndEnabled()) scene_.cameras.push_back(cam);
  return scene_;
}

bool RenderSystem::AnyTargetCamera() const {
  RefreshComponentLists();
  for (const Camera* cam : allCameras_)
    if (cam->targetTexture && cam->ActiveAndEnabled()) return true;
  return false;
}

namespace {
// The per-item values a GPU backend uploads are worked out here, so that every backend (and the
// headless collection) does the same work.
void SetLinearValues(const Mat4& model, glm::mat3& normalMatrix, bool& mirrored) {
  detail::NormalMatrixOf(model, normalMatrix, mirrored);
}

void SetMaterialValues(detail::DrawItem& item, const Material& mat, const Color& tint) {
  item.color = {mat.color.r * tint.r, mat.color.g * tint.g, mat.color.b * tint.b, mat.color.a * tint.a};
  // Scrolled offsets grow without bound; a repeating texture only needs their fraction, which
  // keeps the coordinates within the fragment shader's medium precision.
  const bool repeats = mat.mainTexture && mat.mainTexture->wrap == Texture::Wrap::Repeat;
  const Vec2 offset =
      repeats ? mat.mainTextureOffset - glm::floor(mat.mainTextureOffset) : mat.mainTextureOffset;
  item.uvTransform = {mat.mainTextureScale.x, mat.mainTextureScale.y, offset.x, offset.y};
}

// Whether the first three columns of b * model can be kept from a * model: a and b agree in
// their first three columns bit for bit, and their fourth columns are finite with the same
// signs, so that an affine model's zeros in its last row give the same signed zeros.
bool SameLinearColumns(const Mat4& a, const Mat4& b) {
  if (!SameLinearBits(a, b)) return false;
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(a[3][i]) || !std::isfinite(b[3][i]) || std::signbit(a[3][i]) != std::signbit(b[3][i]))
      return false;
  return true;
}

bool Affine(const Mat4& m) {
  return m[0][3] == 0.f && m[1][3] == 0.f && m[2][3] == 0.f;
}

bool HeardInView(const GameObject& o) {
  for (const auto& c : o.components())
    if (const auto* b = As<Behaviour>(c.get()); b && b->hearsView()) return true;
  return false;
}

// hint: the plane that rejected the drawable last, tested first (the answer is the same).
bool Visible(const Camera* cam, const Frustum& frustum, const Drawable& d, uint8_t& hint) {
  Bounds b;
  return cam && d.ActiveAndEnabled() && d.WorldBounds(b) && frustum.Intersects(b, hint);
}
}  // namespace

uint64_t RenderSystem::UseView(const Mat4& viewProjection) {
  if (viewSerial_ == 0 || viewProjection != lastViewProjection_) {
    ++viewSerial_;
    lastViewProjection_ = viewProjection;
  }
  return viewSerial_;
}

uint64_t RenderSystem::UseLinearView(const Mat4& viewProjection) {
  // Each view of a number keeps the columns of the one before, so of every other view of it.
  if (linearSerial_ == 0 || !SameLinearColumns(lastLinearView_, viewProjection)) ++linearSerial_;
  lastLinearView_ = viewProjection;
  return linearSerial_;
}

// Inline: the renderer asks it for every mesh renderer of every view, and most keep their answer.
inline bool RenderSystem::Inside(const MeshRenderer& r, const Frustum& frustum, uint64_t serial) {
  MeshRenderer::DrawCache& c = r.cache_;
  r.Refresh();
  if (c.view == serial) return c.inside;
  // A rebuilt cache has view 0: its box is new, and a box that moves is not worth marking until
  // it has stood still for a view.
  const bool moved = c.view == 0;
  // The drift only needs to reach from a mark's view to this one, so views nobody asks it about
  // are passed over.
  if (!moved && driftView_ != serial) {
    drift_.Advance(frustum);
    driftView_ = serial;
  }
  const bool kept = !moved && drift_.Holds(c.mark);
  c.view = serial;
  if (moved) {
    c.inside = frustum.Intersects(c.bounds, r.cullHint_);
    c.mark = {};
  } else if (!kept) {
    Retest(c, frustum);
  }
  return c.inside;
}

void RenderSystem::Retest(MeshRenderer::DrawCache& c, const Frustum& frustum) const {
  float margin;
  c.inside = frustum.Intersects(c.bounds, margin);
  c.mark = drift_.Remember(c.bounds, margin);
}

void RenderSystem::RefreshViewStates() {
  if (viewsVersion_ == listsVersion_ && views_.size() == allDrawables_.size()) return;
  // States follow their drawables across a change of the scene's structure; new ones start unseen.
  // Each drawable knows where its state was. Both lists are kept between changes, so a change
  // allocates only when the scene grows.
  std::swap(oldViews_, views_);
  views_.clear();
  watchedViews_.clear();
  for (const Drawable* d : allDrawables_) {
    const bool watched = HeardInView(d->gameObject());
    const uint32_t slot = d->viewSlot_;
    d->viewSlot_ = static_cast<uint32_t>(views_.size());
    // A dead drawable's state names nothing, so a new one at its address is never taken for it.
    if (slot < oldViews_.size() && oldViews_[slot].drawable.get() == d) {
      ViewState st = std::move(oldViews_[slot]);
      // An unwatched drawable's state went stale: it is taken as it stands now, without an event.
      if (watched && !st.watched) st.primed = false;
      st.watched = watched;
      views_.push_back(std::move(st));
    } else {
      views_.push_back(ViewState{Ref<Component>(const_cast<Drawable*>(d)), false, watched, true});
    }
    if (watched) watchedViews_.push_back(views_.size() - 1);
  }
  oldViews_.clear();
  // A hold is only kept between changes of the structure: it names no objects.
  holds_.assign(watchedViews_.size(), ViewHold{});
  viewsVersion_ = listsVersion_;
}

bool RenderSystem::TestWatched(const Drawable& d, const MeshRenderer* mesh, const Camera* cam,
                               const Frustum& frustum, uint64_t serial) {
  return mesh ? cam && d.ActiveAndEnabled() && mesh->mesh && Inside(*mesh, frustum, serial)
              : Visible(cam, frustum, d, d.cullHint_);
}

void RenderSystem::ViewTests() {
  Camera* cam = MainCamera();
  const CameraView& camView = cam ? cam->View() : noView_;
  const Mat4& viewProjection = camView.viewProjection;
  const Frustum& frustum = camView.frustum;
  viewChanges_.clear();
  RefreshComponentLists();
  RefreshViewStates();
  // The main camera usually draws this view next: its tests serve the drawing too.
  const uint64_t serial = cam && !watchedViews_.empty() ? UseView(viewProjection) : 0;
  // Objects nobody watches would hear nothing: only the watched ones are tested.
  // A frame about to be drawn brings every renderer's cache up to date anyway: holds only pay
  // where nothing is drawn, and in a scene where none has held for a while they are looked for
  // only every 256th frame.
  const bool drawn = backendKind_ != RenderBackend::Null || collectHeadlessFrames;
  const bool holds = !drawn && (framesUnheld_ < 128 || framesUnheld_ % 256 == 0);
  held_ = false;
  // Two walks, so that the one without holds stays as lean as it was.
  if (!holds) {
    for (const size_t i : watchedViews_) {
      const Drawable* d = allDrawables_[i];
      GameObject& o = d->gameObject();
      ViewState& st = views_[i];
      const MeshRenderer* mesh = As<MeshRenderer>(d);
      const bool visible = mesh ? cam && d->ActiveAndEnabled() && mesh->mesh && Inside(*mesh, frustum, serial)
                                : Visible(cam, frustum, *d, d->cullHint_);
      if (!st.primed) {
        st.primed = true;
        st.visible = visible;
        continue;
      }
      if (visible == st.visible) continue;
      st.visible = visible;
      if (o.activeInHierarchy() && !o.destroyRequested())
        viewChanges_.push_back({Ref<GameObject>(&o), visible});
    }
  } else {
    HeldViewTests(cam, frustum, serial);
  }
  framesUnheld_ = held_ ? 0 : framesUnheld_ + 1;
  // Delivered after the walk: handlers may create, move or deactivate objects.
  for (size_t i = 0; i < viewChanges_.size(); ++i) {
    const ViewChange ch = viewChanges_[i];
    if (!ch.object) continue;
    viewTargets_.clear();
    for (auto& c : ch.object->components())
      if (auto* b = As<Behaviour>(c.get()); b && b->created()) viewTargets_.emplace_back(b);
    for (auto& b : viewTargets_) {
      if (!b) continue;
      if (ch.entered)
        b->OnEnterView();
      else
        b->OnLeaveView();
    }
  }
}

bool RenderSystem::InView(const Drawable& drawable) const {
  const ViewState* state = nullptr;
  for (const ViewState& st : views_)
    if (st.drawable.get() == &drawable) state = &st;
  if (state && state->watched && state->primed) return state->visible;
  Camera* cam = MainCamera();
  const Frustum& frustum = (cam ? cam->View() : noView_).frustum;
  uint8_t hint = 0;
  return Visible(cam, frustum, drawable, hint);
}

void RenderSystem::DrawCamera(Camera& camera, RenderTarget* target) {
  detail::ViewSetup view;
  const CameraView& camView = camera.View();
  view.view = camView.view;
  view.projection = camView.projection;
  view.cameraPosition = camera.transform().position();
  view.clear = camera.clearFlags;
  view.clearColor = camera.backgroundColor;
  view.settings = &settings;
  // Copies: the walk below keeps locals in registers that it would reload through references.
  const Mat4 viewProjection = camView.viewProjection;
  const Frustum frustum = camView.frustum;
  const Vec3 forward = camera.transform().forward();
  // The same view-projection gives the same culling and mvp: a renderer that stayed where it was
  // keeps both.
  const uint64_t serial = UseView(viewProjection);
  const uint64_t linear = UseLinearView(viewProjection);

  scratchOpaque_.clear();
  scratchTransparent_.clear();
  extraInstances_.clear();
  extraRefs_.clear();
  const auto add = [&](detail::DrawItem& item, const Vec3 position, const Color& tint) {
    item.viewDepth = glm::dot(position - view.cameraPosition, forward);
    SetMaterialValues(item, *item.material, tint);
    const bool transparent = item.material->transparent || tint.a < 1.f;
    (transparent ? scratchTransparent_ : scratchOpaque_).push_back(item);
    return transparent;
  };
  // The live drawables of the lists CollectScene refreshed; nothing they are asked here can
  // change which are live.
  // Made when a view is first drawn after a change of the lists: a headless frame never needs them.
  if (entriesVersion_ != listsVersion_) {
    drawEntries_.clear();
    for (const Drawable* d : allDrawables_)
      drawEntries_.push_back({As<MeshRenderer>(d), d, &d->gameObject()});
    entriesVersion_ = listsVersion_;
  }
  int culled = 0;
  for (const DrawEntry& e : drawEntries_) {
    const Drawable* d = e.drawable;
    if (!d->enabled() || !e.object->activeInHierarchy()) continue;
    if (const MeshRenderer* mesh = e.renderer) {
      const MeshRenderer& r = *mesh;
      const Mesh* m = r.mesh.get();
      if (!m) continue;  // nothing to test, nothing to draw
      if (!Inside(r, frustum, serial)) {
        ++culled;
        continue;
      }
      if (!r.shared_ || m->indices.empty()) continue;
      MeshRenderer::DrawCache& c = r.cache_;
      if (!c.linearDone) {
        SetLinearValues(c.model, c.normalMatrix, c.mirrored);
        c.linearDone = true;
      }
      if (c.mvpView != serial) {
        // A move, or a view that only moved, changes the fourth column only.
        if (c.mvpLinear == linear) {
          c.mvp[3] = ProductColumn(viewProjection, c.model[3]);
        } else {
          c.mvp = viewProjection * c.model;
          c.mvpLinear = Affine(c.model) ? linear : 0;
        }
        c.mvpView = serial;
      }
      const Material& mat = *r.shared_;
      detail::DrawItem& item = (mat.transparent ? scratchTransparent_ : scratchOpaque_).emplace_back();
      item.mesh = m;
      item.material = &mat;
      item.model = &c.model;
      item.mvp = &c.mvp;
      item.normalMatrix = &c.normalMatrix;
      item.mirrored = c.mirrored;
      item.viewDepth = glm::dot(Vec3(c.model[3]) - view.cameraPosition, forward);
      SetMaterialValues(item, mat, Color::White());
      continue;
    }
    Bounds b;
    if (d->WorldBounds(b) && !frustum.Intersects(b, d->cullHint_)) {
      ++culled;
      continue;
    }
    const size_t first = extraInstances_.size();
    d->CollectInstances(extraInstances_);
    for (size_t i = first; i < extraInstances_.size(); ++i) {
      const MeshInstance& inst = extraInstances_[i];
      if (!inst.mesh || !inst.material) continue;
      detail::DrawItem item;
      item.mesh = inst.mesh;
      item.material = inst.material;
      const bool transparent = add(item, Vec3(inst.model[3]), inst.tint);
      const size_t at = (transparent ? scratchTransparent_ : scratchOpaque_).size() - 1;
      extraRefs_.push_back({transparent, static_cast<uint32_t>(at), static_cast<uint32_t>(i)});
    }
  }
  stats_.culled += culled;
  // The other drawables' instances stay put from here on: their items can point into them.
  extraValues_.resize(extraRefs_.size());
  for (size_t k = 0; k < extraRefs_.size(); ++k) {
    const ExtraRef& ref = extraRefs_[k];
    detail::DrawItem& item = (ref.transparent ? scratchTransparent_ : scratchOpaque_)[ref.item];
    const MeshInstance& inst = extraInstances_[ref.instance];
    ExtraValues& v = extraValues_[k];
    SetLinearValues(inst.model, v.normalMatrix, item.mirrored);
    v.mvp = viewProjection * inst.model;
    item.model = &inst.model;
    item.mvp = &v.mvp;
    item.normalMatrix = &v.normalMatrix;
  }
  // Far to near, ties in collection order: the keys are sorted and each item moved once; a few
  // keys sort in place without a buffer.
  sortKeys_.clear();
  for (size_t i = 0; i < scratchTransparent_.size(); ++i)
    sortKeys_.emplace_back(scratchTransparent_[i].viewDepth, static_cast<uint32_t>(i));
  const auto farther = [](const std::pair<float, uint32_t>& a, const std::pair<float, uint32_t>& b) {
    return a.first > b.first;
  };
  if (sortKeys_.size() <= kInPlaceSortLimit)
    StableSortSmall(sortKeys_, farther);
  else
    std::stable_sort(sortKeys_.begin(), sortKeys_.end(), farther);
  scratchSorted_.clear();
  for (const auto& key : sortKeys_) scratchSorted_.push_back(scratchTransparent_[key.second]);
  scratchTransparent_.swap(scratchSorted_);
  stats_.instances += static_cast<int>(scratchOpaque_.size() + scratchTransparent_.size());
  backend_->DrawView(target, view, scratchOpaque_, scratchTransparent_);
}

void RenderSystem::RenderCamera(Camera& camera) {
  if (!camera.targetTexture) return;
  // Keeps the target alive even if a drawable's hook let go of it.
  RenderTargetPtr target = camera.targetTexture;
  CollectScene();
  DrawCamera(camera, target.get());
}

void RenderSystem::FillOverlay(bool drawn) {
  overlayOrder_ = overlaySources_;
  StableSortSmall(overlayOrder_,
                  [](OverlaySource* a, OverlaySource* b) { return a->OverlayOrder() < b->OverlayOrder(); });
  // What the sources left last frame stays while the same sources fill in the same order: one
  // that keeps its triangles then only patches them.
  size_t count = 0;
  bool prefix = true;
  OverlayMark end;
  for (OverlaySource* s : overlayOrder_) {
    if (!drawn && s->OverlayOnlyDrawn()) continue;
    // A source removed by an earlier one this frame is skipped.
    if (std::find(overlaySources_.begin(), overlaySources_.end(), s) == overlaySources_.end()) continue;
    const bool kept = prefix && count < filledCount_ && filledSources_[count] == s && s->KeepsOverlay();
    if (kept) {
      overlay_.Truncate(filledEnds_[count]);
    } else {
      prefix = false;
      overlay_.Truncate(end);
    }
    if (s->KeepsOverlay())
      s->RefillOverlay(overlay_, kept);
    else
      s->FillOverlay(overlay_);
    end = overlay_.End();
    if (count == filledSources_.size()) {
      filledSources_.push_back(s);
      filledEnds_.push_back(end);
    } else {
      filledSources_[count] = s;
      filledEnds_[count] = end;
    }
    ++count;
  }
  overlay_.Truncate(end);
  filledCount_ = count;
}

void RenderSystem::Render() {
  stats_ = {};
  const Screen& screen = engine_.screen;
  const Vec2 display(static_cast<float>(screen.DisplayWidth()), static_cast<float>(screen.DisplayHeight()));
  // Without a GPU nobody sees the screen frame: only the render targets (which can be read) and
  // the overlay sources that keep state need their work, unless headless collection is asked for.
  const bool drawn = backendKind_ != RenderBackend::Null || collectHeadlessFrames;
  // Nothing is collected when no camera draws.
  if (drawn || AnyTargetCamera()) {
    CollectScene();
  } else {
    scene_.cameras.clear();
  }
  sortedCameras_ = scene_.cameras;
  StableSortSmall(sortedCameras_, [](Camera* a, Camera* b) { return a->depth < b->depth; });

  // Cameras with their own target first, so the screen cameras can show those images.
  for (Camera* cam : sortedCameras_)
    if (RenderTargetPtr target = cam->targetTexture) DrawCamera(*cam, target.get());

  backend_->BeginFrame(screen.Width(), screen.Height());
  if (drawn)
    for (Camera* cam : sortedCameras_) {
      if (cam->targetTexture) continue;
      DrawCamera(*cam, nullptr);
      ++stats_.cameras;
    }
  FillOverlay(drawn);
  backend_->DrawOverlay(overlay_, display);
  backend_->Present(surface_ ? surface_->DrawableSize() : glm::ivec2(0, 0), display);
}

void RenderSystem::SceneUnloading() {
  settings = RenderSettings{};
}

Picture RenderSystem::ReadPixels(const RenderTarget& target) {
  return backend_->ReadTarget(target);
}

std::optional<Picture> RenderSystem::ReadFrame(std::string* error) {
  return backend_->ReadFrame(engine_.screen.DisplayWidth(), engine_.screen.DisplayHeight(), error);
}

std::optional<Vec2> RenderSystem::ScreenPointOf(const GameObject& object) {
  Camera* cam = MainCamera();
  if (!cam) return std::nullopt;
  // The centre of what the object and its children draw, else the object's own position.
  Vec3 point = object.transform().position();
  bool any = false;
  Bounds all;
  for (const Drawable* d : object.GetComponentsInChildren<Drawable>()) {
    Bounds b;
    if (!d->ActiveAndEnabled() || !d->WorldBounds(b)) continue;
    if (!any) all = b;
    all.min = glm::min(all.min, b.min);
    all.max = glm::max(all.max, b.max);
    any = true;
  }
  if (any) point = all.center();
  const Vec3 s = cam->WorldToScreenPoint(point);
  if (s.z <= 0) return std::nullopt;
  return Vec2(s.x, s.y);
}

bool RenderSystem::Screenshot(const std::string& path, std::string* error) {
  std::optional<Picture> frame = ReadFrame(error);
  if (!frame) return false;
  return frame->WritePng(path, error);
}

}  // namespace engine
