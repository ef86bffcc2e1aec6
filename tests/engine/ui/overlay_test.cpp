/*
 * Checks what the interface puts into an overlay: draw order, display positions, effects, tints
 * and texture parts. Most tests build a small scene from solid rectangles, fill an overlay and
 * read its vertices back. One runs whole frames through the render system, and two work on
 * graphics directly without an engine. The colour checks rely on each rectangle being six
 * consecutive vertices.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "overlay_raster.h"
#include "ui_test_util.h"

namespace engine {
namespace {

using uitest::Boot;
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::MakeEngine;
using uitest::Ui;

// An Image with no sprite yields one plain rectangle, which is what lets DrawnColours step through
// vertices by six. The returned object lets callers hide, scale or decorate it.
GameObject& Solid(Engine& e, GameObject& parent, std::string name, Vec2 pos, Vec2 size, Color color) {
  GameObject& o = MakeElement(e, parent, std::move(name), pos, size);
  o.AddComponent<Image>(ImageDef{.color = color});
  return o;
}

// The colours of the overlay's triangles, two per solid rectangle, in draw order.
std::vector<Color> DrawnColours(const Overlay& overlay) {
  std::vector<Color> out;
  // Takes the first vertex of each six, so it fits rectangles of one colour; text or other shapes
  // would give misleading entries.
  for (const Batch2D& b : overlay.batches())
    for (size_t i = 0; i < b.vertices.size(); i += 6) out.push_back(b.vertices[i].color);
  return out;
}

TEST(UiDrawing, ParentsBeforeChildrenSiblingsInOrderCanvasesBySortOrder) {
  const Color kTop{1, 0, 0, 1}, kPanel{0, 1, 0, 1}, kChild{0, 0, 1, 1}, kSibling{1, 1, 0, 1},
      kHidden{1, 0, 1, 1}, kShrunk{0, 1, 1, 1};
  auto e = MakeEngine();
  Boot(*e, [&](Engine& en) {
    // Made first but with sort order 5, so its image has to come last; creation order alone would
    // put it first.
    GameObject& over = MakeCanvas(en, 0, 5, "Curtain");
    Solid(en, over, "Curtain Image", {0, 0}, {100, 100}, kTop);
    GameObject& ui = MakeCanvas(en);
    GameObject& panel = Solid(en, ui, "Panel", {0, 0}, {300, 300}, kPanel);
    Solid(en, panel, "Child", {0, 0}, {100, 100}, kChild);
    Solid(en, ui, "Sibling", {0, 0}, {50, 50}, kSibling);
    Solid(en, ui, "Hidden", {0, 0}, {50, 50}, kHidden).SetActive(false);
    // A zero scale leaves no area, so this must add no triangles, just like the inactive element
    // before it and the fully transparent one after it.
    Solid(en, ui, "Shrunk", {0, 0}, {50, 50}, kShrunk).transform().SetLocalScale({0, 1, 1});
    Solid(en, ui, "Invisible", {0, 0}, {50, 50}, Color::Clear());
  });
  Overlay overlay;
  Ui(*e).FillOverlay(overlay);
  EXPECT_EQ(DrawnColours(overlay), (std::vector<Color>{kPanel, kChild, kSibling, kTop}));
}

TEST(UiDrawing, ElementsLandOnTheirDisplayPixelsWithoutStretching) {
  for (Vec2 display : {Vec2(1080, 1920), Vec2(1440, 2960)}) {
    SCOPED_TRACE(display.x);
    auto e = MakeEngine(static_cast<int>(display.x), static_cast<int>(display.y));
    Boot(*e, [](Engine& en) {
      GameObject& ui = MakeCanvas(en);
      Solid(en, ui, "Square", {100, 200}, {200, 200}, Color::White());
    });
    Overlay overlay;
    Ui(*e).FillOverlay(overlay);
    // At 1080 wide the scale is 1.5: the 200 unit square becomes 300 pixels, centred at x = 540 +
    // 150 = 690 and y = 960 - 300 = 660. The second display has another aspect ratio, so scaling
    // by height as well would show.
    const float s = display.x / 720;  // match 0 follows the width
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vertex2D& v : overlay.batches().at(0).vertices)
      lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    EXPECT_NEAR(hi.x - lo.x, 200 * s, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, 200 * s, 1e-3f);
    EXPECT_NEAR((lo.x + hi.x) / 2, display.x / 2 + 100 * s, 1e-3f);
    // Minus, because positions in the layout grow upwards while display pixels grow downwards.
    EXPECT_NEAR((lo.y + hi.y) / 2, display.y / 2 - 200 * s, 1e-3f);
  }
}

TEST(UiEffects, ShadowAndOutlineDrawCopiesBehindInTheirColour) {
  auto e = MakeEngine();
  Boot(*e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    GameObject& card = Solid(en, ui, "Card", {0, 0}, {100, 100}, {1, 1, 1, 0.5f});
    // The order of adding matters: the outline turns one rectangle into five, and the shadow then
    // doubles those to ten. Swapped, the counts and colours checked below would be different.
    card.AddComponent<Outline>(Color{0, 0, 1, 1}, Vec2(2, -2));
    card.AddComponent<Shadow>(Color{0, 0, 0, 0.5f}, Vec2(4, -6));
  });
  Overlay overlay;
  Ui(*e).FillOverlay(overlay);
  const std::vector<Color> colours = DrawnColours(overlay);
  // The shadow copies the outlined card (five rectangles), then the four outline copies, then the card.
  ASSERT_EQ(colours.size(), 10u);
  // The effect's alpha is multiplied by that of the vertex it copies: 0.5 * 0.5 = 0.25 here, and 1
  // * 0.5 = 0.5 for the outline.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(colours[i], (Color{0, 0, 0, 0.25f})) << "with the graphic's alpha";
  for (int i = 5; i < 9; ++i) EXPECT_EQ(colours[i], (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(colours[9], (Color{1, 1, 1, 0.5f}));
  // The last shadow copy sits under the card itself, moved down-right by the distance (y down on screen).
  const Vertex2D& shadow = overlay.batches()[0].vertices[4 * 6];
  const Vertex2D& card = overlay.batches()[0].vertices[9 * 6];
  // The distance (4, -6) appears as (4, 6) because y is flipped on the display.
  EXPECT_EQ(shadow.position - card.position, Vec2(4, 6));
  e->Find("Card")->GetComponent<Shadow>()->SetEnabled(false);
  Overlay without;
  Ui(*e).FillOverlay(without);
  EXPECT_EQ(DrawnColours(without).size(), 5u);
}

TEST(UiDrawing, RenderSystemCallsTheUiEveryFrameHeadless) {
  // Built by hand instead of with MakeEngine, so that the UI system is added before the render
  // system.
  Engine e;
  e.AddSystem(std::make_unique<UiSystem>(e));
  e.AddSystem(
      std::make_unique<RenderSystem>(e, RenderBackend::Null));  // added after: found on the next frame
  Boot(e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    Solid(en, ui, "Panel", {0, 0}, {100, 100}, Color::White());
  });
  e.RunFrame(1.f / 60);
  e.RunFrame(1.f / 60);
  const Overlay& drawn = e.GetSystem<RenderSystem>()->overlay();
  ASSERT_EQ(drawn.batches().size(), 1u);
  // Six vertices after two frames also shows that a frame does not pile its triangles on top of
  // the previous one's.
  EXPECT_EQ(drawn.batches()[0].vertices.size(), 6u);
}

TEST(UiDrawing, TintableDrivesGraphicColours) {
  Image image;
  RawImage raw;
  Text text;
  // Goes through the base pointer, as code that tints without knowing the kind of graphic would;
  // the check after the loop confirms that an Image's tint is its own colour.
  for (Tintable* t : std::vector<Tintable*>{&image, &raw, &text}) {
    t->SetTint({0.2f, 0.4f, 0.6f, 0.8f});
    EXPECT_EQ(t->GetTint(), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
  }
  EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST(UiDrawing, RawImageShowsItsTexturePart) {
  auto picture = std::make_shared<Texture>(512, 512, Color::Red());
  RawImage raw(picture);
  // The rect is a start and a size, not two corners: u runs from 0.25 to 0.25 + 0.5 = 0.75.
  raw.SetUvRect({0.25f, 0, 0.5f, 1});
  UiMesh mesh;
  // Populate needs just a size and a scale here, so the mesh can be checked without an engine, a
  // canvas or a font.
  raw.Populate({{100, 100}, 1}, mesh);
  ASSERT_EQ(mesh.ranges.size(), 1u);
  EXPECT_EQ(mesh.ranges[0].texture, picture.get());
  float uMin = 1, uMax = 0;
  for (const Vertex2D& v : mesh.vertices) uMin = std::min(uMin, v.uv.x), uMax = std::max(uMax, v.uv.x);
  EXPECT_EQ(uMin, 0.25f);
  EXPECT_EQ(uMax, 0.75f);
}

}  // namespace
}  // namespace engine
