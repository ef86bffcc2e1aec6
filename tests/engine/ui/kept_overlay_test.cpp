// The interface's triangles stay in the overlay from frame to frame and only the changed ones are
// rewritten: after any change, what the frame leaves must equal a fresh fill of the same scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "ui_test_util.h"

namespace engine {
namespace {

using uitest::Boot;
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::RunFrames;
using uitest::Ui;

bool Same(const Vertex2D& a, const Vertex2D& b) {
  return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

// Batch by batch, vertex by vertex; the message names the first difference.
::testing::AssertionResult SameOverlay(const Overlay& got, const Overlay& want) {
  if (got.batches().size() != want.batches().size())
    return ::testing::AssertionFailure()
           << got.batches().size() << " batches, a fresh fill has " << want.batches().size();
  for (size_t b = 0; b < got.batches().size(); ++b) {
    const Batch2D& g = got.batches()[b];
    const Batch2D& w = want.batches()[b];
    if (g.texture != w.texture)
      return ::testing::AssertionFailure() << "batch " << b << " has another texture";
    if (g.vertices.size() != w.vertices.size())
      return ::testing::AssertionFailure() << "batch " << b << " has " << g.vertices.size()
                                           << " vertices, a fresh fill " << w.vertices.size();
    for (size_t i = 0; i < g.vertices.size(); ++i)
      if (!Same(g.vertices[i], w.vertices[i]))
        return ::testing::AssertionFailure() << "batch " << b << " vertex " << i << " is stale";
  }
  return ::testing::AssertionSuccess();
}

// The interface drawn from scratch, without anything kept: every graphic populated, its effects
// applied, mapped to display pixels.
Overlay FreshFill(Engine& e) {
  Overlay out;
  UiMesh mesh;
  std::vector<Vertex2D> run;
  for (const UiElement& el : Ui(e).Layout()) {
    if (std::fabs(el.toDisplay.Determinant()) < 1e-12f) continue;
    for (const auto& c : el.object->components()) {
      const auto* g = dynamic_cast<const Graphic*>(c.get());
      if (!g || !g->ActiveAndEnabled()) continue;
      mesh.Clear();
      g->Populate({el.size, el.toDisplay.UniformScale(), Ui(e).DefaultFont().get()}, mesh);
      ApplyEffects(*el.object, mesh);
      for (const UiMesh::Range& r : mesh.ranges) {
        run.assign(mesh.vertices.begin() + static_cast<std::ptrdiff_t>(r.first),
                   mesh.vertices.begin() + static_cast<std::ptrdiff_t>(r.first + r.count));
        bool shown = false;
        for (Vertex2D& v : run) {
          v.position = el.toDisplay.Apply(v.position);
          shown = shown || v.color.a > 0;
        }
        if (shown) out.AddTriangles(r.texture, run);
      }
    }
  }
  return out;
}

// A source after the interface whose output grows and shrinks, so the interface's end moves.
struct Banner : OverlaySource {
  int quads = 1;
  int OverlayOrder() const override { return 10; }
  void FillOverlay(Overlay& o) override {
    for (int i = 0; i < quads; ++i) o.AddQuad({0, 0}, {10.f + i, 10}, Color::Red());
  }
};

std::unique_ptr<Engine> MakeScene() {
  auto e = uitest::MakeEngine();
  e->AddSystem(std::make_unique<RenderSystem>(*e, RenderBackend::Null));
  Boot(*e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    GameObject& panel = MakeElement(en, ui, "Panel", {0, 100}, {400, 300});
    panel.AddComponent<Image>(ImageDef{.color = Color::White()});
    panel.AddComponent<Shadow>();
    GameObject& label = MakeElement(en, panel, "Label", {0, 0}, {380, 80});
    label.AddComponent<Text>(TextDef{.text = "Play", .fontSize = 50});
    label.AddComponent<Outline>();
    GameObject& band = MakeElement(en, ui, "Band", {0, -300}, {600, 40});
    band.AddComponent<Image>(
        ImageDef{.color = Color::Hex(0x3366CC), .material = std::make_shared<Material>()});
    MakeElement(en, ui, "Spare", {0, -400}, {100, 100}).AddComponent<Image>().SetEnabled(false);
  });
  return e;
}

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
    RunFrames(*e, 3);
    c.change(*e);
    banner.quads = 3;
    RunFrames(*e, 2);
    Overlay fresh = FreshFill(*e);
    banner.FillOverlay(fresh);
    EXPECT_TRUE(SameOverlay(render.overlay(), fresh));
    // And back down again: the kept triangles shrink with the source after them.
    banner.quads = 0;
    RunFrames(*e, 1);
    EXPECT_TRUE(SameOverlay(render.overlay(), FreshFill(*e)));
    render.RemoveOverlaySource(&banner);
  }
}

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
  for (const Batch2D& b : ui.batches()) fresh.AddTriangles(b.texture, b.vertices);
  EXPECT_TRUE(SameOverlay(render.overlay(), fresh));
  render.RemoveOverlaySource(&backdrop);
  RunFrames(*e, 1);
  EXPECT_TRUE(SameOverlay(render.overlay(), FreshFill(*e)));
}

}  // namespace
}  // namespace engine
