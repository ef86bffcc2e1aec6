// The renderer as an engine system: view tests (step 9), drawing every live camera and drawable
// and then the overlay (step 10), render-target reads and screenshots. The null backend draws no
// pixels but runs everything else, so headless runs get the same view events and overlay calls.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/picture.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_surface.h"

namespace engine {

class Engine;
namespace detail {
class GpuBackend;
struct ViewSetup;
struct DrawItem;
}  // namespace detail

enum class RenderBackend {
  Null,   // headless: no GPU
  Gles2,  // OpenGL ES 2.0 in the current context (a window or the offscreen driver)
};

class RenderSystem : public System {
 public:
  // Gles2 needs a current GL context; surface (from the platform) keeps it alive and says where
  // frames are shown. Without a usable context the system logs why and runs the null backend.
  RenderSystem(Engine& engine, RenderBackend backend, std::shared_ptr<RenderSurface> surface = nullptr);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The backend that really runs.
  RenderBackend backend() const { return backendKind_; }

  // Lighting and fog of the current scene; back to the defaults whenever a scene unloads.
  RenderSettings settings;

  // The main camera (see Camera::Main); null when the scene has none.
  Camera* MainCamera() const;

  // Overlay sources are called every frame in ascending OverlayOrder (equal orders: in order of
  // addition). A source must be removed before it is destroyed.
  void AddOverlaySource(OverlaySource* source);
  void RemoveOverlaySource(OverlaySource* source);
  // What the sources filled in the last frame.
  const Overlay& overlay() const { return overlay_; }

  // Renders the scene once through camera into its target texture.
  void RenderCamera(Camera& camera);
  // The target's full image (headless: the clear colour of the last camera that rendered into it).
  Picture ReadPixels(const RenderTarget& target);
  // The last frame at display size; nothing (and the reason) with the null backend.
  std::optional<Picture> ReadFrame(std::string* error = nullptr);

  // With the null backend, whether the screen cameras are still collected and culled and the
  // drawn-only overlay sources (the UI) still filled each frame, as a GPU would need them; only
  // lastFrame() and overlay() show that work. Render targets are always drawn.
  bool collectHeadlessFrames = true;

  // Whether the drawable was in the main camera's view at the last view test. Only drawables
  // whose object has a behaviour hearing OnEnterView / OnLeaveView are tested each frame; any
  // other is tested against the main camera when asked.
  bool InView(const Drawable& drawable) const;

  // Counts of the last frame (cameras drawn into the screen frame, instances drawn, instances
  // skipped outside the view).
  struct FrameStats {
    int cameras = 0, instances = 0, culled = 0;
  };
  const FrameStats& lastFrame() const { return stats_; }

  void ViewTests() override;
  void Render() override;
  void SceneUnloading() override;
  std::optional<Vec2> ScreenPointOf(const GameObject& object) override;
  bool Screenshot(const std::string& path, std::string* error) override;

 private:
  struct ViewState {
    Ref<Component> drawable;
    bool visible = false;
    bool watched = false;  // its object has a behaviour that hears view changes
    bool primed = true;    // false: watched since the last structure change, state not yet known
  };
  // What the exact view test of a moved mesh renderer leaves for later frames: its answer holds
  // while nothing below the root of its chain changed, the root only moved, and that travel with
  // the view's drift stays within the test's margin.
  struct ViewHold {
    static constexpr int kMaxDepth = 6;
    bool valid = false, inside = false;
    uint8_t depth = 0;  // transforms between the root and the renderer's, the renderer's included
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    uint64_t versions[kMaxDepth]{};  // their local versions, the renderer's first
    Vec3 rootPosition{0.f}, rootScale{1.f};
    Quat rootRotation{1, 0, 0, 0};
    FrustumDrift::Mark mark;
    double magnitude = 0;  // what the rounding of the box's coordinates scales with
    uint32_t changes = 0;  // tries in a row that found its chain changed, and frames since
    // A renderer whose own chain keeps changing (one that moves itself) would pay for holds it
    // never uses: after two such tries in a row it tries only every 64th frame.
    bool Tries() { return changes < 2 || ++changes % 64 == 0; }
  };
  struct ViewChange {
    Ref<GameObject> object;
    bool entered;
  };
  struct Scene {
    std::vector<Camera*> cameras;  // the live ones
  };
  const Scene& CollectScene();
  bool AnyTargetCamera() const;
  void RefreshComponentLists() const;
  void RefreshViewStates();
  // The number of viewProjection, a new one when it differs from the last view tested.
  uint64_t UseView(const Mat4& viewProjection);
  // The number of what viewProjection gives the first three columns of every mvp of an affine
  // model: a new one unless only its fourth column moved, keeping its signs.
  uint64_t UseLinearView(const Mat4& viewProjection);
  // Whether the renderer's box touches frustum, the view numbered serial; the last answer is
  // kept while the box is unchanged and no plane can have crossed it.
  bool Inside(const MeshRenderer& renderer, const Frustum& frustum, uint64_t serial);
  // Whether the renderer's cache is up to date with its transform (a new mesh is Inside's
  // business either way).
  static bool Stood(const MeshRenderer& renderer);
  // A watched drawable's view test, as the walk without holds makes it.
  bool TestWatched(const Drawable& drawable, const MeshRenderer* mesh, const Camera* cam,
                   const Frustum& frustum, uint64_t serial);
  enum class Kept { Held, Changed, Drifted };  // Changed: below the root, or the root turned
  Kept Keeps(const MeshRenderer& renderer, const ViewHold& hold) const;
  void Hold(const MeshRenderer& renderer, ViewHold& hold, const Frustum& frustum, bool inside);
  void AdvanceDrift(const Frustum& frustum, uint64_t serial);
  // The view tests' walk where holds are sought (view_holds.cpp); each answer goes through NoteView.
  void HeldViewTests(const Camera* cam, const Frustum& frustum, uint64_t serial);
  void NoteView(size_t index, bool visible);
  // Tests the box of a mesh renderer's cache afresh and marks it.
  [[gnu::noinline]] void Retest(MeshRenderer::DrawCache& cache, const Frustum& frustum) const;
  // Draws the live drawables of the lists (refreshed by CollectScene) through camera.
  void DrawCamera(Camera& camera, RenderTarget* target);
  void FillOverlay(bool drawn);

  Engine& engine_;
  std::shared_ptr<RenderSurface> surface_;  // outlives the backend: it holds the GL context
  std::unique_ptr<detail::GpuBackend> backend_;
  RenderBackend backendKind_ = RenderBackend::Null;
  std::vector<OverlaySource*> overlaySources_;
  Overlay overlay_;
  // One state per entry of allDrawables_, as of viewsVersion_.
  std::vector<ViewState> views_;
  std::vector<size_t> watchedViews_;  // indices of the watched entries of views_
  std::vector<ViewHold> holds_;       // one per entry of watchedViews_, forgotten with it
  bool held_ = false;                 // a hold answered in this frame's view tests
  uint32_t framesUnheld_ = 0;         // view test frames in a row without one
  uint64_t viewsVersion_ = ~uint64_t{0};
  std::vector<ViewChange> viewChanges_;
  std::vector<Ref<Behaviour>> viewTargets_;                       // scratch of ViewTests
  std::vector<ViewState> oldViews_;  // scratch of RefreshViewStates
  Scene scene_;
  std::vector<Camera*> sortedCameras_;
  std::vector<OverlaySource*> overlayOrder_;
  // The sources filled last frame in order, and where the overlay ended after each.
  std::vector<OverlaySource*> filledSources_;
  std::vector<OverlayMark> filledEnds_;
  size_t filledCount_ = 0;
  FrameStats stats_;
  // Every drawable and camera of the scene, live or not, as of listsVersion_.
  mutable std::vector<const Drawable*> allDrawables_;
  // Each drawable of allDrawables_ with what drawing needs to reach it, so that the walk loads
  // the drawable and its object side by side instead of one through the other.
  struct DrawEntry {
    const MeshRenderer* renderer = nullptr;  // null: another kind of drawable
    const Drawable* drawable = nullptr;
    const GameObject* object = nullptr;
  };
  std::vector<DrawEntry> drawEntries_;
  uint64_t entriesVersion_ = 0;  // the listsVersion_ of drawEntries_
  mutable std::vector<Camera*> allCameras_;
  mutable uint64_t listsVersion_ = 0;
  // Each root's part of the two lists, in order.
  struct RootSpan {
    const GameObject* root;
    uint32_t firstDrawable, drawables, firstCamera, cameras;
  };
  mutable std::vector<RootSpan> rootSpans_;
  // Scratch of RefreshComponentLists: the lists as they were.
  mutable std::vector<RootSpan> oldSpans_;
  mutable std::vector<const Drawable*> oldDrawables_;
  mutable std::vector<Camera*> oldCameras_;
  // The number of the view-projection last tested or drawn with: mesh renderers keep their
  // culling and mvp for it while it stays the same, and their culling while the drift allows.
  uint64_t viewSerial_ = 0;
  Mat4 lastViewProjection_{0.f};
  const CameraView noView_;  // stands for a missing camera's
  uint64_t linearSerial_ = 0;
  Mat4 lastLinearView_{0.f};
  FrustumDrift drift_;
  uint64_t driftView_ = 0;  // the view the drift was last brought to
  // Instances of the other drawables in one view, and their GPU values; their items point into
  // these once the collection is over.
  struct ExtraValues {
    Mat4 mvp;
    glm::mat3 normalMatrix;
  };
  struct ExtraRef {
    bool transparent;
    uint32_t item, instance;
  };
  std::vector<MeshInstance> extraInstances_;
  std::vector<ExtraValues> extraValues_;
  std::vector<ExtraRef> extraRefs_;
  std::vector<detail::DrawItem> scratchOpaque_, scratchTransparent_;
  // Transparent items sort as (depth, index) pairs and are then moved once each.
  std::vector<std::pair<float, uint32_t>> sortKeys_;
  std::vector<detail::DrawItem> scratchSorted_;
};

}  // namespace engine
