// Renders a sample results screen through the overlay on the CPU at two phone sizes, writes the
// check images into the build folder (ui_sample_<w>x<h>.png) and checks that shapes keep their
// proportions and that big numerals have sharp edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "overlay_raster.h"
#include "ui_test_util.h"

namespace engine {
namespace {

using uitest::Boot;
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::MakeEngine;
using uitest::Ui;

const Color kSky = Color::Hex(0xA8D8F0);
const Color kInk = Color::Hex(0x3A4A6B);

// Builds the scene the test measures, under one canvas 720 units wide. Positions are local to the
// parent, so the score at (0, 120) in a card at (0, 100) lies 220 units above the canvas centre.
// The test finds "Score" and "Timer" by name and expects white behind the first and sky behind the
// second, so those names and backgrounds must stay as they are.
void BuildResults(Engine& en) {
  const Sprite panel = MakeRoundedRectSprite(40);
  const Sprite shadow = MakeSoftShadowSprite(40, 28);
  GameObject& ui = MakeCanvas(en);

  // The shadow reaches 28 units past the card on each side, the same 28 its sprite is made with,
  // and sits 12 units lower (88 against 100).
  GameObject& shade = MakeElement(en, ui, "Panel Shadow", {0, 88}, {560 + 56, 760 + 56});
  shade.AddComponent<Image>(ImageDef{.color = {0, 0, 0, 0.3f}, .sprite = shadow, .type = ImageType::Sliced});
  GameObject& card = MakeElement(en, ui, "Score Panel", {0, 100}, {560, 760});
  card.AddComponent<Image>(ImageDef{.sprite = panel, .type = ImageType::Sliced});
  GameObject& title = MakeElement(en, card, "Title", {0, 300}, {500, 80});
  title.AddComponent<Text>(TextDef{.text = "best score", .fontSize = 48, .color = kInk});
  title.AddComponent<Shadow>(Color{0, 0, 0, 0.2f}, Vec2(3, -4));
  MakeElement(en, card, "Score", {0, 120}, {500, 260})
      .AddComponent<Text>(TextDef{.text = "128", .fontSize = 200, .color = kInk});
  GameObject& record = MakeElement(en, card, "Record", {0, -40}, {500, 70});
  record.AddComponent<Text>(TextDef{.text = "new record!", .fontSize = 44, .color = Color::White()});
  record.AddComponent<Outline>(Color::Hex(0xF08A4B), Vec2(2, -2));
  MakeElement(en, card, "Goal", {0, -170}, {420, 160})
      .AddComponent<Text>(TextDef{
          .text = "defend the bubble from attacks", .fontSize = 41, .color = kInk, .lineSpacing = 1.5f});
  GameObject& bar = MakeElement(en, card, "Credits Bar", {0, -300}, {440, 30});
  bar.AddComponent<Image>(ImageDef{.color = Color::Hex(0xE0E6EE)});
  MakeElement(en, bar, "Fill", {0, 0}, {440, 30})
      .AddComponent<Image>(
          ImageDef{.color = Color::Hex(0x7BC67B), .fillMethod = FillMethod::Horizontal, .fillAmount = 0.4f});

  GameObject& button = MakeElement(en, ui, "Restart Button", {-140, -460}, {240, 110});
  button.AddComponent<Image>(
      ImageDef{.color = Color::Hex(0xF08A4B), .sprite = panel, .type = ImageType::Sliced});
  button.AddComponent<Button>();
  MakeElement(en, button, "Label", {0, 0}, {220, 100})
      .AddComponent<Text>(TextDef{.text = "restart", .fontSize = 44, .color = Color::White()});
  GameObject& timer = MakeElement(en, ui, "Timer", {160, -460}, {120, 120});
  // Corners of 60 on a 120-unit square leave no straight edge, which is why the test can expect an
  // aspect of 1.
  timer.AddComponent<Image>(
      ImageDef{.color = Color::Hex(0xFFFFFF, 0.8f), .sprite = MakeRoundedRectSprite(60)});
  MakeElement(en, timer, "Sweep", {0, 0}, {120, 120})
      .AddComponent<Image>(ImageDef{.color = kInk,
                                    .sprite = MakeRoundedRectSprite(60),
                                    .fillMethod = FillMethod::Radial360,
                                    .fillAmount = 0.65f});
}

struct Box {
  // Starts inside out, so the first pixel taken in sets all four sides. Both ends are inclusive,
  // hence the + 1 in Aspect: columns 10 to 19 are 10 wide.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  float Aspect() const { return static_cast<float>(x1 - x0 + 1) / static_cast<float>(y1 - y0 + 1); }
};

// Pixels inside a display rectangle that differ clearly from the colour under the element.
Box InkBox(const uitest::RasterImage& img, const std::array<Vec2, 4>& rect, Color under) {
  Box b;
  // Takes rect[0] as the smallest corner and rect[2] as the largest, in display pixels, and clips
  // both to the image.
  for (int y = std::max(0, int(rect[0].y)); y < std::min(img.height, int(rect[2].y)); ++y)
    for (int x = std::max(0, int(rect[0].x)); x < std::min(img.width, int(rect[2].x)); ++x) {
      const Color c = img.At(x, y);
      // Sums the three channel differences and ignores alpha. White to kInk is about 2.06 in full,
      // so a glyph's edge pixel counts from roughly 15% coverage.
      if (std::fabs(c.r - under.r) + std::fabs(c.g - under.g) + std::fabs(c.b - under.b) < 0.3f) continue;
      b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
    }
  return b;
}

// The widest run of in-between pixels where a scan line crosses from paper to ink or back.
int WidestEdge(const uitest::RasterImage& img, int y, int x0, int x1, Color paper, Color ink) {
  // Reads red alone, so paper and ink must differ in red or this divides by zero. With white paper
  // and kInk (red 0.227), a pixel of red 0.61 gives about 0.5.
  auto t = [&](int x) {
    const Color c = img.At(x, y);
    return (c.r - paper.r) / (ink.r - paper.r);  // 0 paper, 1 ink
  };
  int widest = 0, run = 0;
  for (int x = x0; x <= x1; ++x) {
    const float v = t(x);
    // A pixel outside this range ends the run, so the two sides of a stroke are measured apart and
    // a blurred digit shows up as one long ramp.
    if (v > 0.1f && v < 0.9f)
      widest = std::max(widest, ++run);
    else
      run = 0;
  }
  return widest;
}

TEST(UiSampleRender, ResultsScreenKeepsItsShapeAndSharpNumeralsOnTwoPhones) {
  Box scoreBox[2], timerBox[2];
  const Vec2 displays[2] = {{1080, 1920}, {1440, 2960}};
  for (int i = 0; i < 2; ++i) {
    const int w = static_cast<int>(displays[i].x), h = static_cast<int>(displays[i].y);
    SCOPED_TRACE(w);
    auto e = MakeEngine(w, h);
    Boot(*e, BuildResults);
    Overlay overlay;
    Ui(*e).FillOverlay(overlay);
    const uitest::RasterImage img = uitest::Rasterize(overlay, w, h, kSky);
    const std::string path =
        std::string(MOXEL_BINARY_DIR) + "/ui_sample_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    EXPECT_TRUE(uitest::WritePng(img, path)) << path;

    const auto score = *Ui(*e).ScreenCornersOf(*e->Find("Score"));
    scoreBox[i] = InkBox(img, score, Color::White());
    // A box without ink keeps x1 at -1, so this ends the test before the scan uses its bounds.
    ASSERT_GT(scoreBox[i].x1, scoreBox[i].x0);
    // Numeral strokes: edges stay within about two pixels however big the digits get.
    const int mid = (scoreBox[i].y0 + scoreBox[i].y1) / 2;
    // Starting and ending two pixels outside the ink brings the outermost edges into the scan.
    EXPECT_LE(WidestEdge(img, mid, scoreBox[i].x0 - 2, scoreBox[i].x1 + 2, Color::White(), kInk), 3);
    timerBox[i] = InkBox(img, *Ui(*e).ScreenCornersOf(*e->Find("Timer")), kSky);
    EXPECT_NEAR(timerBox[i].Aspect(), 1.f, 0.03f) << "a circle stays round";
    // The digits are 200 canvas units tall in em terms: their ink scales with the canvas.
    EXPECT_NEAR(scoreBox[i].y1 - scoreBox[i].y0, 200 * 0.72f * (w / 720.f), 200 * 0.15f * (w / 720.f));
  }
  EXPECT_NEAR(scoreBox[0].Aspect(), scoreBox[1].Aspect(), 0.03f) << "no stretching between the two phones";
}

}  // namespace
}  // namespace engine
