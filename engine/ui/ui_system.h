// UiSystem: lays out every canvas, resolves presses into selections, clicks, touch-area reports
// and scroll drags, and draws the user interface into the overlay (order 0). Everything but the
// pixels works headless: layout, hit tests, selection, fills, text layout.
//
// Each frame, right after the input of the frame is known (System::BeginFrame, before any
// behaviour ticks):
// - a press hits the topmost active graphic with raycastTarget on (later canvases and later
//   elements first; inactive objects, disabled components and zero-scale elements never hit);
//   the nearest enabled Button or TouchArea at or above that graphic takes the press;
// - a Button becomes CurrentSelected(); anything else (a plain graphic, a TouchArea, nothing)
//   leaves nothing selected;
// - on release, a Button clicks if the release lands on it again and the press did not turn
//   into a scroll drag; a TouchArea hears the release of its press wherever it happens.
//
// Usage, before the first scene is built (before the RenderSystem, so that automation asks the
// UI first where its elements are):
//   engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/render/overlay.h"
#include "engine/ui/detail/affine2d.h"
#include "engine/ui/detail/ui_changes.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine {

class Engine;
class GameObject;
class Canvas;
class Button;
class TouchArea;
class ScrollPages;
class RectTransform;
class UiEffect;

struct UiSettings {
  std::string fontPath;      // empty: FindUiFontFile()
  float dragThreshold = 10;  // canvas units a press travels before it drags a scroll view
};

// An element as laid out this frame.
struct UiElement {
  GameObject* object = nullptr;
  detail::Affine2D toDisplay;  // element-local canvas units (centre origin, y up) to display pixels
  Vec2 size{0, 0};             // its rectangle in canvas units
};

class UiSystem : public System, public OverlaySource {
 public:
  explicit UiSystem(Engine& engine, UiSettings settings = {});
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The font of texts and text meshes without one of their own; null when no font file was found.
  const FontPtr& DefaultFont() const { return font_; }

  // The element the latest press selected: a Button's object, or null (the press landed on a
  // plain graphic, a touch area or nothing; or the button has since gone inactive or away).
  GameObject* CurrentSelected() const;
  void SetSelected(GameObject* object) { selected_ = object; }

  // The topmost element at a display point that catches touches, or null.
  GameObject* Raycast(Vec2 displayPoint);
  // The element's layout when the object is under a canvas.
  std::optional<UiElement> ElementOf(const GameObject& object) const;
  // Corners of the element's rectangle in display pixels: top-left, top-right, bottom-right,
  // bottom-left (as seen unrotated).
  std::optional<std::array<Vec2, 4>> ScreenCornersOf(const GameObject& object) const;
  // Every element of the live canvases in draw order (children after parents, siblings in order,
  // canvases by sort order).
  const std::vector<UiElement>& Layout();

  void BeginFrame() override;
  void Advance(float delta, float realDelta) override;
  // Display pixels of the centre of a UI element's rectangle.
  std::optional<Vec2> ScreenPointOf(const GameObject& object) override;
  // The string of a Text or TextMesh on the object.
  std::optional<std::string> TextOf(const GameObject& object) override;
  // An element spanning the whole display that catches the press before the target (before a
  // world object, only a visible one: an invisible one is the scene's touch control).
  std::optional<std::string> CoverAt(Vec2 displayPoint, const GameObject& target) override;

  int OverlayOrder() const override { return 0; }
  bool OverlayOnlyDrawn() const override { return true; }
  void FillOverlay(Overlay& overlay) override;
  // The interface's triangles stay in the overlay; each frame only the changed ones are rewritten,
  // found from what the components under the canvases reported since the last fill.
  bool KeepsOverlay() const override { return true; }
  void RefillOverlay(Overlay& overlay, bool kept) override;

  // Called by Canvas and ScrollPages when they are attached; returns the attachment order.
  uint64_t Register(Canvas& canvas);
  void Register(ScrollPages& scroll);

 private:
  struct Handlers {
    Button* button = nullptr;
    TouchArea* area = nullptr;
    ScrollPages* scroll = nullptr;
  };
  struct Press {
    bool active = false;
    Ref<Button> button;
    Ref<TouchArea> area;
    Ref<ScrollPages> scroll;
    Vec2 start{0, 0};
    float lastLocalX = 0;
    bool dragging = false;
    bool clickEligible = true;
    std::deque<std::pair<double, float>> samples;  // (real time, local x) while dragging
  };

  // An object under a root canvas with the UI components it has, found once per change of the
  // scene's structure instead of by casting every component every frame.
  struct Node {
    GameObject* object = nullptr;
    const RectTransform* rect = nullptr;
    uint32_t parent = 0;  // its parent's node (the canvas node: itself)
    uint32_t end = 0;     // one past the last node of its subtree
    uint32_t firstGraphic = 0, graphicCount = 0, firstEffect = 0, effectCount = 0;
    // The local map and the transform values it was made from: most elements stand still.
    Vec3 position{0, 0, 0}, scale{0, 0, 0};
    Quat rotation{0, 0, 0, 0};
    detail::Affine2D local;
  };
  // One run of a graphic's triangles in the overlay, as written last frame.
  struct Segment {
    const Graphic* graphic = nullptr;
    uint32_t range = 0, count = 0;
    const Texture* texture = nullptr;
    uint64_t stamp = 0;  // of the graphic's cached mesh
    detail::Affine2D toDisplay;
    OverlayMark at;
  };
  struct CanvasTree {
    Ref<Canvas> canvas;
    bool nested = false;  // part of the tree of a canvas above
    uint32_t first = 0, end = 0;
  };
  // What the last frame's fill was made from, to tell whether it still holds.
  struct Filled {
    bool valid = false;
    uint64_t trees = 0;              // treesVersion_
    std::vector<CanvasTree*> roots;  // in draw order
    std::vector<UiElement> layout;   // by node; current where shown
    std::vector<uint8_t> shown;      // by node: laid out (every object up to the canvas active)
    // Each object the layout looked at (the shown ones and the first hidden one of each hidden
    // subtree) and whether it was active then.
    std::vector<std::pair<const GameObject*, bool>> gates;
    std::vector<const Graphic*> polled;  // asked for their mesh version every frame
    struct Run {
      uint32_t first = 0, count = 0;
    };
    std::vector<Run> runs;  // by graphic: its segments
  };

  // The canvas's root element: its map to display pixels and its size.
  static UiElement CanvasRoot(const Canvas& canvas, GameObject* object);
  void RefreshTrees();
  // True while no change of structure since the trees were built reached them.
  bool TreesStand() const;
  void Flatten(GameObject& object, uint32_t parent);
  const std::vector<CanvasTree*>& RootCanvases();
  // Lays out every live canvas; for the frame's fill it also notes what the layout depended on.
  void LayOut(bool fill);
  // The node's layout under its parent's (the layout's arithmetic, in one place).
  UiElement LayOutNode(uint32_t node, const UiElement& parent);
  Handlers HandlersOf(GameObject* hit) const;
  void StartPress(Vec2 position);
  void TrackDrag(Vec2 position);
  void EndPress(Vec2 position);
  void CancelPress();
  float DragVelocity() const;
  void ConnectRenderer();
  // Rebuilds the graphic's cached mesh when one of its inputs changed; true when it did.
  bool RefreshMesh(const Graphic& g, const Node& n, const GraphicContext& context);
  // Adds the interface's triangles, or with kept updates those segments describes. The frame's
  // fill (fill) also notes what the next frame needs to patch them.
  void Emit(Overlay& overlay, bool kept, std::vector<Segment>& segments, bool fill);
  // Rewrites what changed since the last fill in place; false when the change needs a full pass
  // (the structure, the canvases, an activation or the shape of a graphic's triangles changed).
  bool Patch(Overlay& overlay);
  bool PatchSubtree(Overlay& overlay, uint32_t node);
  bool PatchGraphics(Overlay& overlay, uint32_t node);
  void ClearChanges();
  // A run of a graphic's triangles mapped to display pixels.
  static void WriteMapped(Vertex2D* to, const Vertex2D* from, size_t count, const detail::Affine2D& m);

  Engine& engine_;
  UiSettings settings_;
  FontPtr font_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<ScrollPages>> scrolls_;
  uint64_t nextSequence_ = 1;
  Ref<GameObject> selected_;
  Press press_;
  bool rendererConnected_ = false;
  std::vector<UiElement> elements_;
  std::vector<uint32_t> elementNodes_;  // the node of each entry of elements_
  uint64_t treesVersion_ = 0;   // the structure version the trees were built at
  uint64_t treesChecked_ = 0;   // the one they were last found standing at
  uint64_t treesSequence_ = 0;  // nextSequence_ when they were built
  std::vector<CanvasTree> trees_;
  std::vector<CanvasTree*> roots_;
  std::vector<Node> nodes_;
  std::vector<UiElement> nodeLayout_;  // each node's layout this frame, read by its children
  std::vector<const Graphic*> nodeGraphics_;
  std::vector<const UiEffect*> nodeEffects_;
  std::vector<Segment> segments_;
  uint64_t nextStamp_ = 1;
  detail::UiChanges changes_;
  Filled filled_;
};

}  // namespace engine
