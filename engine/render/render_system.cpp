#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/detail/render_backend.h"
#include "engine/render/frustum.h"

namespace engine {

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
      if (auto* d = dynamic_cast<const Drawable*>(c.get()))
        allDrawables_.push_back(d);
      else if (auto* cam = dynamic_cast<Camera*>(c.get()))
        allCameras_.push_back(cam);
    }
  });
  listsVersion_ = engine_.structureVersion();
}

RenderSystem::Scene RenderSystem::CollectScene() const {
  RefreshComponentLists();
  Scene s;
  for (const Drawable* d : allDrawables_)
    if (d->ActiveAndEnabled()) s.drawables.push_back(d);
  for (Camera* cam : allCameras_)
    if (cam->ActiveAndEnabled()) s.cameras.push_back(cam);
  return s;
}

void RenderSystem::ViewTests() {
  ++viewPass_;
  Camera* cam = MainCamera();
  const Frustum frustum = cam ? Frustum::FromViewProjection(cam->ViewProjection()) : Frustum{};
  struct Change {
    Ref<GameObject> object;
    bool entered;
  };
  std::vector<Change> changes;
  RefreshComponentLists();
  for (const Drawable* d : allDrawables_) {
    GameObject& o = d->gameObject();
    ViewState& st = views_[d];
    if (st.drawable.get() != d) st = ViewState{Ref<Component>(const_cast<Drawable*>(d)), false, 0};
    st.pass = viewPass_;
    Bounds b;
    const bool visible = cam && d->ActiveAndEnabled() && d->WorldBounds(b) && frustum.Intersects(b);
    if (visible == st.visible) continue;
    st.visible = visible;
    // A deactivated object's behaviours hear nothing; it counts as new when it comes back.
    if (o.activeInHierarchy() && !o.destroyRequested()) changes.push_back({Ref<GameObject>(&o), visible});
  }
  for (auto it = views_.begin(); it != views_.end();)
    it = it->second.pass == viewPass_ ? std::next(it) : views_.erase(it);
  // Delivered after the walk: handlers may create, move or deactivate objects.
  for (const Change& ch : changes) {
    if (!ch.object) continue;
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : ch.object->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->created()) targets.emplace_back(b);
    for (auto& b : targets) {
      if (!b) continue;
      if (ch.entered)
        b->OnEnterView();
      else
        b->OnLeaveView();
    }
  }
}

bool RenderSystem::InView(const Drawable& drawable) const {
  auto it = views_.find(&drawable);
  return it != views_.end() && it->second.drawable.get() == &drawable && it->second.visible;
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
    if (d->WorldBounds(b) && !frustum.Intersects(b)) {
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
  std::stable_sort(
      scratchTransparent_.begin(), scratchTransparent_.end(),
      [](const detail::DrawItem& a, const detail::DrawItem& b) { return a.viewDepth > b.viewDepth; });
  stats_.instances += static_cast<int>(scratchOpaque_.size() + scratchTransparent_.size());
  backend_->DrawView(target, view, scratchOpaque_, scratchTransparent_);
}

void RenderSystem::RenderCamera(Camera& camera) {
  if (!camera.targetTexture) return;
  // Keeps the target alive even if a drawable's hook let go of it.
  RenderTargetPtr target = camera.targetTexture;
  const Scene scene = CollectScene();
  DrawCamera(camera, scene.drawables, target.get());
}

void RenderSystem::FillOverlay() {
  overlay_.Clear();
  std::vector<OverlaySource*> sources = overlaySources_;
  std::stable_sort(sources.begin(), sources.end(),
                   [](OverlaySource* a, OverlaySource* b) { return a->OverlayOrder() < b->OverlayOrder(); });
  for (OverlaySource* s : sources)
    // A source removed by an earlier one this frame is skipped.
    if (std::find(overlaySources_.begin(), overlaySources_.end(), s) != overlaySources_.end())
      s->FillOverlay(overlay_);
}

void RenderSystem::Render() {
  stats_ = {};
  const Screen& screen = engine_.screen;
  const Vec2 display(static_cast<float>(screen.DisplayWidth()), static_cast<float>(screen.DisplayHeight()));
  Scene scene = CollectScene();
  std::stable_sort(scene.cameras.begin(), scene.cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth < b->depth; });

  // Cameras with their own target first, so the screen cameras can show those images.
  for (Camera* cam : scene.cameras)
    if (RenderTargetPtr target = cam->targetTexture) DrawCamera(*cam, scene.drawables, target.get());

  backend_->BeginFrame(screen.Width(), screen.Height());
  for (Camera* cam : scene.cameras) {
    if (cam->targetTexture) continue;
    DrawCamera(*cam, scene.drawables, nullptr);
    ++stats_.cameras;
  }
  FillOverlay();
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
