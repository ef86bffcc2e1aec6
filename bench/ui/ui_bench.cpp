// Cost of the user interface per frame on a menu-sized screen: layout and drawing into the
// overlay, resolving a press, and laying out one label.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// Builds a synthetic menu and times parts of the user interface on it by calling the UI system
// directly, without running frames. Element makes a sized child object, and MenuScreen uses it to
// assemble the screen and boots the engine so that the objects exist. The overlay and press
// benchmarks each build their own screen outside the timed loop, while the two text benchmarks
// need only a font and are skipped with an error when none can be loaded.
GameObject& Element(Engine& e, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
  GameObject& o = e.CreateObject(name, &parent);
  o.transform().SetLocalPosition({pos.x, pos.y, 0});
  o.AddComponent<RectTransform>(size);
  return o;
}

// Seven game cards (panel, picture, outlined title, score line) and four panels of ten labelled
// buttons: about 140 elements, 50 texts, as the menu has.
std::unique_ptr<Engine> MenuScreen() {
  EngineConfig config;
  config.displayWidth = 1440;
  config.displayHeight = 2960;
  auto e = std::make_unique<Engine>(config);
  e->AddSystem(std::make_unique<UiSystem>(*e));
  e->scenes.Register(0, "Menu", [](Engine& en) {
    const Sprite panel = MakeRoundedRectSprite(32);
    GameObject& ui = en.CreateObject("UI");
    ui.AddComponent<Canvas>();
    ui.AddComponent<CanvasScaler>(Vec2(720, 1280), 0.3f);
    GameObject& list = Element(en, ui, "Game List Scroll Rect", {0, 0}, {720, 700});
    list.AddComponent<ScrollPages>(ScrollPagesDef{.pageCount = 7});
    GameObject& content = en.CreateObject("Content", &list);
    for (int i = 0; i < 7; ++i) {
      // Cards sit one 720-unit page apart, the width of the list: x is 0 for the first and 4320
      // for the seventh.
      GameObject& card = Element(en, content, "Game_0" + std::to_string(i), {i * 720.f, 0}, {460, 600});
      card.AddComponent<Image>(ImageDef{.sprite = panel, .type = ImageType::Sliced});
      card.AddComponent<Button>();
      Element(en, card, "Preview", {0, 80}, {400, 300})
          .AddComponent<Image>(ImageDef{.color = Color::Hex(0x88CCEE)});
      GameObject& title = Element(en, card, "Title", {0, -140}, {400, 80});
      title.AddComponent<Text>(TextDef{.text = "game " + std::to_string(i), .fontSize = 50});
      title.AddComponent<Outline>();
      title.AddComponent<Shadow>();
      Element(en, card, "BestScore_0" + std::to_string(i), {0, -230}, {400, 60})
          .AddComponent<Text>(TextDef{.text = std::to_string(100 * i + 7), .fontSize = 44});
    }
    for (int p = 0; p < 4; ++p) {
      // Each panel is only 70 units lower than the last, so the 900-high panels overlap heavily
      // and all four stay in the layout.
      GameObject& pnl = Element(en, ui, "Panel " + std::to_string(p), {0, -70.f * p}, {640, 900});
      pnl.AddComponent<Image>(ImageDef{.sprite = panel, .type = ImageType::Sliced});
      for (int b = 0; b < 10; ++b) {
        // Rows run from y 380 down to -340; a step of 80 with 70-high buttons leaves a gap of 10.
        GameObject& button = Element(en, pnl, "Button " + std::to_string(b), {0, 380.f - 80 * b}, {500, 70});
        button.AddComponent<Image>(
            ImageDef{.color = Color::Hex(0xF08A4B), .sprite = panel, .type = ImageType::Sliced});
        button.AddComponent<Button>();
        Element(en, button, "Label", {0, 0}, {480, 60})
            .AddComponent<Text>(TextDef{.text = "settings", .fontSize = 40});
      }
    }
  });
  e->Boot(0);
  return e;
}

void BM_FillOverlayMenu(benchmark::State& state) {
  auto e = MenuScreen();
  UiSystem& ui = *e->GetSystem<UiSystem>();
  Overlay overlay;
  ui.FillOverlay(overlay);  // glyphs baked once, as after the first frame
  size_t vertices = 0;
  for (auto _ : state) {
    // Emptied each pass, so every fill starts from the same state.
    overlay.Clear();
    ui.FillOverlay(overlay);
    // Reset so that the counter reports one fill, not the sum over all iterations.
    vertices = 0;
    for (const Batch2D& b : overlay.batches()) vertices += b.vertices.size();
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["batches"] = static_cast<double>(overlay.batches().size());
}
BENCHMARK(BM_FillOverlayMenu)->Unit(benchmark::kMicrosecond);

void BM_PressHitTest(benchmark::State& state) {
  auto e = MenuScreen();
  UiSystem& ui = *e->GetSystem<UiSystem>();
  // The point is the horizontal middle of the 1440-wide display.
  for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({720, 1200}));
}
BENCHMARK(BM_PressHitTest)->Unit(benchmark::kMicrosecond);

void BM_LayoutLabel(benchmark::State& state) {
  const FontPtr font = Font::Load(FindUiFontFile());
  if (!font) {
    state.SkipWithError("no UI font");
    return;
  }
  const TextLayoutSettings s{.fontSize = 41, .lineSpacing = 1.5f, .wrapWidth = 420};
  for (auto _ : state) benchmark::DoNotOptimize(font->Layout("defend the bubble from attacks", s));
}
BENCHMARK(BM_LayoutLabel)->Unit(benchmark::kMicrosecond);

// A fresh font baking the ten digits for a 460 px numeral: the first frame of a big score.
void BM_BakeDigitsCold(benchmark::State& state) {
  // The file is looked up once, outside the timing; loading the font is timed, since each pass
  // needs one with no glyphs baked yet.
  const std::string path = FindUiFontFile();
  std::vector<GlyphQuad> quads;
  for (auto _ : state) {
    const FontPtr font = Font::Load(path);
    if (!font) {
      state.SkipWithError("no UI font");
      return;
    }
    // Clearing keeps the vector's capacity, so later passes need not grow it again.
    quads.clear();
    font->Quads(font->Layout("0123456789", {.fontSize = 200}), 462, quads);
    benchmark::DoNotOptimize(quads.data());
  }
}
BENCHMARK(BM_BakeDigitsCold)->Unit(benchmark::kMillisecond);

}  // namespace
