#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/detail/render_backend.h"
#include "engine/render/frustum.h"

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
  allDrawables_.clear();
  allCameras_.clear();
  engine_.ForEachObject([&](GameObject& o) {
    for (auto& c : o.components()) {
      if (auto* d = As<Drawable>(c.get()))
        allDrawables_.push_back(d);
      else if (auto* cam = As<Camera>(c.get()))
        allCameras_.push_back(cam);
    }
  });
  listsVersion_ = engine_.structureVersion();
}

const RenderSystem::Scene& RenderSystem::CollectScene() {
  RefreshComponentLists();
  scene_.drawables.clear();
  scene_.cameras.clear();
  for (const Drawable* d : allDrawables_)
    if (d->ActiveAndEnabled()) scene_.drawables.push_back(d);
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
// The per-item values a GPU backend uploads; computed here so that every backend (and the
// headless collection) does the same work.
void PrepareForGpu(detail::DrawItem& item, const Mat4& viewProjection) {
  const MeshInstance& inst = item.instance;
  const Material& mat = *inst.material;
  const glm::mat3 linear(inst.model);
  item.mirrored = glm::determinant(linear) < 0;
  item.normalMatrix = glm::transpose(glm::inverse(linear));
  item.mvp = viewProjection * inst.model;
  item.color = {mat.color.r * inst.tint.r, mat.color.g * inst.tint.g, mat.color.b * inst.tint.b,
                mat.color.a * inst.tint.a};
  // Scrolled offsets grow without bound; a repeating texture only needs their fraction, which
  // keeps the coordinates within the fragment shader's medium precision.
  const bool repeats = mat.mainTexture && mat.mainTexture->wrap == Texture::Wrap::Repeat;
  const Vec2 offset =
      repeats ? mat.mainTextureOffset - glm::floor(mat.mainTextureOffset) : mat.mainTextureOffset;
  item.uvTransform = {mat.mainTextureScale.x, mat.mainTextureScale.y, offset.x, offset.y};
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

void RenderSystem::RefreshViewStates() {
  if (viewsVersion_ == listsVersion_ && views_.size() == allDrawables_.size()) return;
  // States follow their drawables across a change of the scene's structure; new ones start unseen.
  // Both lists are kept between changes, so a change allocates only when the scene grows.
  oldViews_.clear();
  for (ViewState& st : views_)
    if (const Component* c = st.drawable.get()) oldViews_.emplace_back(c, std::move(st));
  const auto byComponent = [](const std::pair<const Component*, ViewState>& a,
                              const std::pair<const Component*, ViewState>& b) { return a.first < b.first; };
  std::sort(oldViews_.begin(), oldViews_.end(), byComponent);
  views_.clear();
  watchedViews_.clear();
  for (const Drawable* d : allDrawables_) {
    const bool watched = HeardInView(d->gameObject());
    const std::pair<const Component*, ViewState> key{d, ViewState{}};
    auto it = std::lower_bound(oldViews_.begin(), oldViews_.end(), key, byComponent);
    if (it != oldViews_.end() && it->first == d) {
      ViewState st = std::move(it->second);
      // An unwatched drawable's state went stale: it is taken as it stands now, without an event.
      if (watched && !st.watched) st.primed = false;
      st.watched = watched;
      views_.push_back(std::move(st));
    } else {
      views_.push_back(ViewState{Ref<Component>(const_cast<Drawable*>(d)), false, watched, true});
    }
    if (watched) watchedViews_.push_back(views_.size() - 1);
  }
  viewsVersion_ = listsVersion_;
}

void RenderSystem::ViewTests() {
  Camera* cam = MainCamera();
  const Frustum frustum = cam ? Frustum::FromViewProjection(cam->ViewProjection()) : Frustum{};
  viewChanges_.clear();
  RefreshComponentLists();
  RefreshViewStates();
  // Objects nobody watches would hear nothing: only the watched ones are tested.
  for (const size_t i : watchedViews_) {
    const Drawable* d = allDrawables_[i];
    GameObject& o = d->gameObject();
    ViewState& st = views_[i];
    const bool visible = Visible(cam, frustum, *d, d->cullHint_);
    if (!st.primed) {
      st.primed = true;
      st.visible = visible;
      continue;
    }
    if (visible == st.visible) continue;
    st.visible = visible;
    // A deactivated object's behaviours hear nothing; it counts as new when it comes back.
    if (o.activeInHierarchy() && !o.destroyRequested())
      viewChanges_.push_back({Ref<GameObject>(&o), visible});
  }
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
  const Frustum frustum = cam ? Frustum::FromViewProjection(cam->ViewProjection()) : Frustum{};
  uint8_t hint = 0;
  return Visible(cam, frustum, drawable, hint);
}

void RenderSystem::DrawCamera(Camera& camera, const std::vector<const Drawable*>& drawables,
                              RenderTarget* target) {
  detail::ViewSetup view;
  view.view = camera.ViewMatrix();
  view.projection = camera.ProjectionMatrix();
  view.cameraPosition = camera.transform().position();
  view.clear = camera.clearFlags;
  view.clearColor = camera.backgroundColor;
  view.settings = &settings;
  const Frustum frustum = Frustum::FromViewProjection(view.projection * view.view);
  const Vec3 forward = camera.transform().forward();

  scratchOpaque_.clear();
  scratchTransparent_.clear();
  for (const Drawable* d : drawables) {
    Bounds b;
    if (d->WorldBounds(b) && !frustum.Intersects(b, d->cullHint_)) {
      ++stats_.culled;
      continue;
    }
    scratchInstances_.clear();
    d->CollectInstances(scratchInstances_);
    for (const MeshInstance& inst : scratchInstances_) {
      if (!inst.mesh || !inst.material) continue;
      const float depth = glm::dot(Vec3(inst.model[3]) - view.cameraPosition, forward);
      const bool transparent = inst.material->transparent || inst.tint.a < 1.f;
      (transparent ? scratchTransparent_ : scratchOpaque_).push_back(detail::DrawItem{inst, depth});
    }
  }
  // Far to near, ties in collection order. Items are large, so their keys are sorted and each
  // item moved once; a few keys sort in place without a buffer.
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
  const Mat4 viewProjection = view.projection * view.view;
  for (std::vector<detail::DrawItem>* list : {&scratchOpaque_, &scratchTransparent_})
    for (detail::DrawItem& item : *list) PrepareForGpu(item, viewProjection);
  stats_.instances += static_cast<int>(scratchOpaque_.size() + scratchTransparent_.size());
  backend_->DrawView(target, view, scratchOpaque_, scratchTransparent_);
}

void RenderSystem::RenderCamera(Camera& camera) {
  if (!camera.targetTexture) return;
  // Keeps the target alive even if a drawable's hook let go of it.
  RenderTargetPtr target = camera.targetTexture;
  const Scene& scene = CollectScene();
  DrawCamera(camera, scene.drawables, target.get());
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
  // Filtering every drawable is most of a headless frame: skip it when no camera draws.
  if (drawn || AnyTargetCamera()) {
    CollectScene();
  } else {
    scene_.drawables.clear();
    scene_.cameras.clear();
  }
  sortedCameras_ = scene_.cameras;
  StableSortSmall(sortedCameras_, [](Camera* a, Camera* b) { return a->depth < b->depth; });

  // Cameras with their own target first, so the screen cameras can show those images.
  for (Camera* cam : sortedCameras_)
    if (RenderTargetPtr target = cam->targetTexture) DrawCamera(*cam, scene_.drawables, target.get());

  backend_->BeginFrame(screen.Width(), screen.Height());
  if (drawn)
    for (Camera* cam : sortedCameras_) {
      if (cam->targetTexture) continue;
      DrawCamera(*cam, scene_.drawables, nullptr);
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
