// The interface's triangles stay in the overlay from frame to frame and only the changed ones are
// rewritten: after any change, what the frame leaves must equal a fresh fill of the same scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_system.h"
#include "fresh_fill.h"
#include "ui_test_util.h"

namespace engine {
namespace {

using uitest::Boot;
using uitest::FreshFill;
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::RunFrames;
using uitest::SameOverlay;
using uitest::Ui;
using uitest::Witness;

// A source after the interface whose output grows and shrinks, so the interface's end moves.
struct Banner : OverlaySource {
  // Both tests change or rely on this count while the source stays registered: going from 1 to 3
  // and then to 0 moves the end of the overlay both ways behind the interface's triangles.
  int quads = 1;
  // Must stay above the Witness's order of 5: the Witness compares the overlay with the interface
  // alone, so the banner's quads may only be added after it has looked.
  int OverlayOrder() const override { return 10; }
  void FillOverlay(Overlay& o) override {
    // With three quads the far corners are at x 10, 11 and 12, so a quad left over from another
    // position or frame shows up as a difference.
    for (int i = 0; i < quads; ++i) o.AddQuad({0, 0}, {10.f + i, 10}, Color::Red());
  }
};

// Builds and boots a new engine with the null render backend. Each case calls it again, so that no
// change leaks into the next case; the cases find their targets by the names given here.
std::unique_ptr<Engine> MakeScene() {
  auto e = uitest::MakeEngine();
  e->AddSystem(std::make_unique<RenderSystem>(*e, RenderBackend::Null));
  Boot(*e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    GameObject& panel = MakeElement(en, ui, "Panel", {0, 100}, {400, 300});
    panel.AddComponent<Image>(ImageDef{.color = Color::White()});
    // The shadow adds copies to the panel's own mesh, so switching it off or on changes how many
    // vertices the panel takes up, and everything drawn after it shifts.
    panel.AddComponent<Shadow>();
    GameObject& label = MakeElement(en, panel, "Label", {0, 0}, {380, 80});
    label.AddComponent<Text>(TextDef{.text = "Play", .fontSize = 50});
    label.AddComponent<Outline>();
    GameObject& band = MakeElement(en, ui, "Band", {0, -300}, {600, 40});
    // The band owns a material, because some cases write to its fields through the pointer without
    // calling a setter on the Image.
    band.AddComponent<Image>(
        ImageDef{.color = Color::Hex(0x3366CC), .material = std::make_shared<Material>()});
    // Starts disabled, so enabling it later has to insert triangles in the middle of the draw
    // order, where none were kept.
    MakeElement(en, ui, "Spare", {0, -400}, {100, 100}).AddComponent<Image>().SetEnabled(false);
    // A group that draws nothing itself, with a stretched child.
    GameObject& group = en.CreateObject("Group", &ui);
    group.transform().SetLocalPosition({-200, 400, 0});
    GameObject& icon = MakeElement(en, group, "Icon", {0, 0}, {-600, -1100});
    icon.GetComponent<RectTransform>()->SetStretch(true);
    icon.AddComponent<Image>(
        ImageDef{.color = Color::Hex(0x22AA55), .sprite = {.texture = std::make_shared<Texture>(8, 8)}});
    // Sort order 1 draws this canvas after the main one, until the case that sets it to -1 and so
    // moves its badge to the front of the overlay.
    GameObject& top = MakeCanvas(en, 0, 1, "Top");
    MakeElement(en, top, "Badge", {250, 500}, {80, 80}).AddComponent<Image>(ImageDef{.color = Color::Red()});
  });
  return e;
}

// Runs one step a frame from the given frame on, inside the frame (before it is drawn).
struct Steps : Behaviour {
  std::vector<std::function<void(Engine&)>> steps;
  int frame = 0, from = 0;
  void OnTick() override {
    // Counts ticks from 0. With from = 2, ticks 0 and 1 give k = -2 and -1 and do nothing, tick 2
    // runs steps[0], and once the steps run out further ticks do nothing.
    const int k = frame++ - from;
    if (k >= 0 && k < static_cast<int>(steps.size())) steps[static_cast<size_t>(k)](engine());
  }
};

// Here the change is made between frames, from outside, and together with a change in the size of
// the banner behind the interface. The overlay is compared after two more frames, so this test
// covers the settled result; the step-wise test below also covers the frames in between.
TEST(KeptOverlay, EveryChangeLeavesWhatAFreshFillMakes) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> change;
  };
  const auto image = [](Engine& e, const char* name) { return e.Find(name)->GetComponent<Image>(); };
  const std::vector<Case> cases = {
      {"nothing", [](Engine&) {}},
      {"text", [](Engine& e) { e.Find("Label")->GetComponent<Text>()->SetText("Play again"); }},
      {"colour",
       [&](Engine& e) {
         image(e, "Panel")->SetColor({1, 0.5f, 0.5f, 1});
       }},
      {"faded out", [&](Engine& e) { image(e, "Panel")->SetColor(Color::Clear()); }},
      {"moved",
       [](Engine& e) {
         e.Find("Panel")->transform().SetLocalPosition({30, 120, 0});
       }},
      {"resized",
       [](Engine& e) {
         e.Find("Panel")->GetComponent<RectTransform>()->SetSize({420, 300});
       }},
      {"squashed",
       [](Engine& e) {
         e.Find("Panel")->transform().SetLocalScale({0.9f, 0.9f, 1});
       }},
      {"hidden", [](Engine& e) { e.Find("Panel")->SetActive(false); }},
      {"shown", [&](Engine& e) { image(e, "Spare")->SetEnabled(true); }},
      {"effect setting",
       [](Engine& e) {
         // The setting belongs to the Outline and not to the Text it decorates, so the label has
         // to be rebuilt although its text, size and position are the same.
         e.Find("Label")->GetComponent<Outline>()->SetEffectDistance({3, -3});
       }},
      {"effect off", [](Engine& e) { e.Find("Panel")->GetComponent<Shadow>()->SetEnabled(false); }},
      {"material written directly", [&](Engine& e) { image(e, "Band")->material()->color = Color::Red(); }},
      {"new element",
       [](Engine& e) {
         GameObject& o = MakeElement(e, *e.Find("Panel"), "Badge", {100, 100}, {50, 50});
         o.AddComponent<Image>(ImageDef{.color = Color::Hex(0xFFCC00)});
       }},
      {"element destroyed", [](Engine& e) { e.Destroy(*e.Find("Label")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = MakeScene();
    Banner banner;
    RenderSystem& render = *e->GetSystem<RenderSystem>();
    render.AddOverlaySource(&banner);
    // Lets the overlay fill and settle first; without these frames there would be no kept
    // triangles for the change to make stale.
    RunFrames(*e, 3);
    c.change(*e);
    // Grows in the same frame as the change, so the interface's range is rewritten while what
    // follows it also gets longer.
    banner.quads = 3;
    RunFrames(*e, 2);
    Overlay fresh = FreshFill(*e);
    // FreshFill covers graphics only, so the banner is added by hand, last, as its order of 10
    // places it in the real overlay.
    banner.FillOverlay(fresh);
    EXPECT_TRUE(SameOverlay(render.overlay(), fresh));
    // And back down again: the kept triangles shrink with the source after them.
    banner.quads = 0;
    // With no quads the banner adds nothing, so the interface alone is the expected result.
    // Triangles left from the earlier three quads would show as extra vertices or batches.
    RunFrames(*e, 1);
    EXPECT_TRUE(SameOverlay(render.overlay(), FreshFill(*e)));
    // The render system was given a pointer to a local that is destroyed before the engine, which
    // was declared earlier, so it has to be taken out here.
    render.RemoveOverlaySource(&banner);
  }
}

// Something drawn ahead of the interface shifts where its triangles start, so kept positions no
// longer hold. Both the arrival of such a source and its departure must show in the very next
// frame.
TEST(KeptOverlay, ASourceBeforeTheInterfaceMakesItFillAfresh) {
  auto e = MakeScene();
  RenderSystem& render = *e->GetSystem<RenderSystem>();
  RunFrames(*e, 2);
  struct Backdrop : OverlaySource {
    int OverlayOrder() const override { return -1; }
    void FillOverlay(Overlay& o) override { o.AddQuad({0, 0}, {720, 1280}, Color::Black()); }
  } backdrop;
  render.AddOverlaySource(&backdrop);
  RunFrames(*e, 1);
  Overlay fresh;
  backdrop.FillOverlay(fresh);
  const Overlay ui = FreshFill(*e);
  // Replays the interface into the overlay that already holds the backdrop, so that the expected
  // batches form as they do when one overlay receives both in this order.
  for (const Batch2D& b : ui.batches()) fresh.AddTriangles(b.texture, b.vertices);
  EXPECT_TRUE(SameOverlay(render.overlay(), fresh));
  render.RemoveOverlaySource(&backdrop);
  RunFrames(*e, 1);
  // Only one frame runs after the removal, so the interface has to move back to the start of the
  // overlay at once, with no trace of the backdrop.
  EXPECT_TRUE(SameOverlay(render.overlay(), FreshFill(*e)));
}

// Every kind of change, made inside a frame and in steps over several frames: each frame's overlay
// is what a fresh fill of that frame makes, also in the frame where a change is made (a destroy
// requested but not yet carried out) and when a later step undoes it.
TEST(KeptOverlay, EveryFrameMatchesAFreshFillThroughChanges) {
  using Step = std::function<void(Engine&)>;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const auto find = [](Engine& e, const char* name) { return e.Find(name); };
  const auto image = [find](Engine& e, const char* name) { return find(e, name)->GetComponent<Image>(); };
  const auto move = [find](const char* name, Vec3 to) {
    // The step runs long after this call returns, so it captures by copy. The name is copied as a
    // pointer, which holds because the callers pass string literals.
    return [=](Engine& e) { find(e, name)->transform().SetLocalPosition(to); };
  };
  // Used as a further step to add one more quiet frame after a change, where a change handled a
  // frame late or undone by mistake would show.
  const Step nothing = [](Engine&) {};
  const std::vector<Case> cases = {
      {"rotated", {[find](Engine& e) {
         find(e, "Panel")->transform().SetLocalEulerAngles({0, 0, 30});
       }}},
      {"tilted", {[find](Engine& e) {
         find(e, "Label")->transform().SetLocalEulerAngles({40, 0, 0});
       }}},
      {"set to where it is", {move("Panel", {0, 100, 0}), nothing}},
      {"parent moved and child's text in the same frame", {[find](Engine& e) {
         // Two kinds of change meet in one frame: the label needs a new mesh for its text and a
         // new mapping to the display from its parent's move. Handling just one of them would
         // leave stale vertices.
         find(e, "Panel")->transform().SetLocalPosition({10, 90, 0});
         find(e, "Label")->GetComponent<Text>()->SetText("Go");
       }}},
      {"child moved, then its parent", {move("Label", {5, 5, 0}), move("Panel", {-20, 100, 0})}},
      {"text of the same length",
       {[find](Engine& e) { find(e, "Label")->GetComponent<Text>()->SetText("Stop"); }}},
      {"text set to what it says",
       {[find](Engine& e) { find(e, "Label")->GetComponent<Text>()->SetText("Play"); }}},
      {"text emptied and back",
       {[find](Engine& e) { find(e, "Label")->GetComponent<Text>()->SetText(""); },
        [find](Engine& e) { find(e, "Label")->GetComponent<Text>()->SetText("Play"); }}},
      {"faded out and in",
       {[image](Engine& e) { image(e, "Panel")->SetColor(Color::Clear()); },
        [image](Engine& e) { image(e, "Panel")->SetColor(Color::White()); }}},
      {"scaled to nothing and back",
       {[find](Engine& e) {
          // A zero scale on x makes the determinant zero, so FreshFill skips the panel and the
          // label under it. The kept triangles must go too, and return when the next step restores
          // the scale.
          find(e, "Panel")->transform().SetLocalScale({0, 1, 1});
        },
        [find](Engine& e) {
          find(e, "Panel")->transform().SetLocalScale({1, 1, 1});
        }}},
      {"group hidden, moved while hidden, shown",
       {[find](Engine& e) { find(e, "Group")->SetActive(false); }, move("Group", {100, 0, 0}),
        [find](Engine& e) { find(e, "Group")->SetActive(true); }}},
      {"graphic disabled and enabled",
       {[image](Engine& e) { image(e, "Icon")->SetEnabled(false); },
        [image](Engine& e) { image(e, "Icon")->SetEnabled(true); }}},
      {"effect off while hidden, shown",
       {[find](Engine& e) { find(e, "Panel")->SetActive(false); },
        [find](Engine& e) { find(e, "Label")->GetComponent<Outline>()->SetEnabled(false); },
        [find](Engine& e) { find(e, "Panel")->SetActive(true); }}},
      {"effect off and on",
       {[find](Engine& e) { find(e, "Panel")->GetComponent<Shadow>()->SetEnabled(false); },
        [find](Engine& e) { find(e, "Panel")->GetComponent<Shadow>()->SetEnabled(true); }}},
      {"effect colour",
       {[find](Engine& e) { find(e, "Panel")->GetComponent<Shadow>()->SetEffectColor(Color::Red()); }}},
      {"stretch off and a new size",
       {[find](Engine& e) { find(e, "Icon")->GetComponent<RectTransform>()->SetStretch(false); },
        [find](Engine& e) {
          // Stretch was switched off one step earlier with the size still at {-600, -1100}, so the
          // frame between the two steps is compared as well.
          find(e, "Icon")->GetComponent<RectTransform>()->SetSize({50, 60});
        }}},
      {"material scrolled",
       {[image](Engine& e) {
          // Written straight into the shared material, with no call on the Image that could
          // announce it, so the change has to be noticed by looking at the material's values.
          image(e, "Band")->material()->mainTextureOffset = {0.25f, 0};
        },
        nothing,
        [image](Engine& e) {
          image(e, "Band")->material()->mainTextureScale = {2, 1};
        }}},
      {"material given, then written directly",
       {[image](Engine& e) { image(e, "Icon")->SetMaterial(std::make_shared<Material>()); },
        [image](Engine& e) { image(e, "Icon")->material()->color = Color::Hex(0x808080); }}},
      {"sprite's wrap written directly",
       {[image](Engine& e) { image(e, "Icon")->sprite().texture->wrap = Texture::Wrap::Clamp; }}},
      {"destroyed", {[find](Engine& e) { e.Destroy(*find(e, "Label")); }, nothing}},
      {"group destroyed", {[find](Engine& e) { e.Destroy(*find(e, "Group")); }}},
      {"moved to another parent",
       {[find](Engine& e) { find(e, "Label")->SetParent(find(e, "Band"), false); }}},
      {"new element moved",
       {[find](Engine& e) {
          // Created during a tick, under a label that is itself a child. The next step finds it by
          // name and moves it one frame later, when its triangles may already be kept.
          MakeElement(e, *find(e, "Label"), "New", {30, 0}, {20, 20}).AddComponent<Image>();
        },
        move("New", {40, 0, 0})}},
      {"canvases swap order",
       {[find](Engine& e) { find(e, "Top")->GetComponent<Canvas>()->SetSortOrder(-1); }}},
      {"canvas disabled and enabled",
       {[find](Engine& e) { find(e, "Top")->GetComponent<Canvas>()->SetEnabled(false); },
        [find](Engine& e) { find(e, "Top")->GetComponent<Canvas>()->SetEnabled(true); }}},
      {"canvas scale", {[find](Engine& e) {
         // Rescales the whole canvas without touching an element on it. Populate also receives the
         // scale, so meshes may change, not just their mapping to display pixels.
         find(e, "UI")->GetComponent<CanvasScaler>()->SetReferenceResolution({600, 1000});
       }}},
      {"render resolution", {[](Engine& e) { e.screen.SetResolution(360, 640, true); }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = MakeScene();
    RenderSystem& render = *e->GetSystem<RenderSystem>();
    Witness witness;
    witness.engine = e.get();
    Banner banner;
    render.AddOverlaySource(&witness);
    render.AddOverlaySource(&banner);
    Steps& steps = e->CreateObject("Driver").AddComponent<Steps>();
    // Leaves ticks 0 and 1 free of changes, so the first step meets an overlay that has already
    // been filled.
    steps.from = 2;
    steps.steps = c.steps;
    // Two steps give six frames: two quiet ones, one for each step, and two more to catch a
    // difference that appears only after the last change.
    RunFrames(*e, 3 + static_cast<int>(c.steps.size()) + 1);
    // Holds the first difference only, with its frame number, since the Witness stops comparing
    // after a failure.
    EXPECT_EQ(witness.failure, "");
    // An empty failure would also result if the Witness were not called at all, so this checks
    // that it ran; even a case with one step runs five frames.
    EXPECT_GT(witness.frames, 3);
    render.RemoveOverlaySource(&banner);
    render.RemoveOverlaySource(&witness);
  }
}

}  // namespace
}  // namespace engine
