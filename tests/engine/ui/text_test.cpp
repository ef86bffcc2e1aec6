/*
 * Checks text from the font file up to the drawn overlay. The font tests share one loaded font and
 * look at measuring, wrapping and alignment directly, without an engine. The UiText tests boot a
 * small scene and look at how a Text places its layout in its rectangle, which bake size its
 * glyphs come from, and what happens when no font loads. Separate tests cover UTF-8 decoding and
 * font data that cannot be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "ui_test_util.h"

namespace engine {
namespace {

using uitest::Boot;
using uitest::MakeCanvas;
using uitest::MakeElement;
using uitest::MakeEngine;
using uitest::Ui;

class FontTest : public testing::Test {
 protected:
  // Loads once for the whole suite. A failed load leaves null, so each test asserts the font
  // before using it.
  static void SetUpTestSuite() { font = Font::Load(FindUiFontFile()); }
  static void TearDownTestSuite() { font.reset(); }
  static FontPtr font;

  // The text of a line, back from the layout.
  static std::string LineText(const TextLayout& l, size_t line) {
    std::string s;
    // Glyphs of all lines lie in one array, and a line is a range in it given by first and count.
    // The cast to char holds for ASCII text only.
    for (size_t i = 0; i < l.lines[line].count; ++i)
      s += static_cast<char>(l.glyphs[l.lines[line].first + i].codepoint);
    return s;
  }
  // Where a line's ink ends: the pen after its last glyph.
  static float LineEnd(const TextLayout& l, size_t line) {
    const TextLine& tl = l.lines[line];
    // The line must hold at least one glyph, or this index falls before its range. Advance is per
    // unit of font size, hence the scaling when it is added to the pen.
    const LaidGlyph& g = l.glyphs[tl.first + tl.count - 1];
    return g.pen.x + font->Advance(g.codepoint) * l.fontSize;
  }
};
FontPtr FontTest::font;

TEST_F(FontTest, TheUiFontIsFoundAndHasTheGamesCharacters) {
  ASSERT_NE(font, nullptr) << "Comfortaa-Bold.ttf was not found";
  for (char c : std::string("0123456789 abcdefghijklmnopqrstuvwxyz||-!?"))
    EXPECT_TRUE(c == ' ' || font->HasGlyph(static_cast<unsigned char>(c))) << c;
  EXPECT_GT(font->Ascent(), 0.5f);
  EXPECT_GT(font->LineHeight(), font->Ascent() + font->Descent() - 1e-4f);
}

TEST_F(FontTest, WidthGrowsWithGlyphsAndScalesWithFontSize) {
  ASSERT_NE(font, nullptr);
  EXPECT_GT(font->MeasureWidth("WWW", 40), font->MeasureWidth("iii", 40));
  const float at40 = font->MeasureWidth("fly as far as you can", 40);
  for (float size : {20.f, 55.f, 200.f})
    EXPECT_NEAR(font->MeasureWidth("fly as far as you can", size), at40 * size / 40, 1e-3f);
  // A line's width is the sum of its advances and kerning.
  const float ab = (font->Advance('A') + font->Kerning('A', 'V') + font->Advance('V')) * 50;
  EXPECT_NEAR(font->MeasureWidth("AV", 50), ab, 1e-4f);
  EXPECT_EQ(font->MeasureWidth("", 40), 0);
  EXPECT_NEAR(font->MeasureWidth("tap  ", 40), font->MeasureWidth("tap", 40), 1e-4f);  // trailing spaces
}

TEST_F(FontTest, WrapBreaksAtSpacesWithinTheWidth) {
  ASSERT_NE(font, nullptr);
  TextLayoutSettings s{.fontSize = 41, .lineSpacing = 1.5f, .alignment = TextAlign::Center, .wrapWidth = 420};
  const TextLayout l = font->Layout("defend the bubble from attacks", s);
  ASSERT_GE(l.lines.size(), 2u);
  std::string joined;
  for (size_t i = 0; i < l.lines.size(); ++i) {
    EXPECT_LE(l.lines[i].width, 420 + 1e-3f) << i;
    // The space at a break belongs to neither line, so putting one back between lines must restore
    // the original string.
    joined += (i ? " " : "") + LineText(l, i);
  }
  EXPECT_EQ(joined, "defend the bubble from attacks");
  // Line spacing 1.5 spreads the baselines by 1.5 line heights.
  EXPECT_NEAR(l.lines[0].baseline - l.lines[1].baseline, 1.5f * font->LineHeight() * 41, 1e-3f);
  // A wrapped layout reports the wrap width as its own width, even when its longest line is
  // narrower.
  EXPECT_EQ(l.size.x, 420);
  // A word wider than the line stays whole.
  const TextLayout longWord = font->Layout("performance", {.fontSize = 55, .wrapWidth = 100});
  EXPECT_EQ(longWord.lines.size(), 1u);
  // Explicit line breaks.
  EXPECT_EQ(font->Layout("3\n2\n1", {}).lines.size(), 3u);
}

TEST_F(FontTest, AlignmentPlacesLinesInTheBox) {
  ASSERT_NE(font, nullptr);
  const std::string text = "hit those\nbad clouds everywhere";
  for (TextAlign a : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    const TextLayout l = font->Layout(text, {.fontSize = 48, .alignment = a});
    SCOPED_TRACE(static_cast<int>(a));
    // The first line is the shorter one, and without wrapping the box is as wide as the longest,
    // so there is slack that each alignment places differently. A centred line has equal gaps at
    // both ends.
    const float start = l.glyphs[l.lines[0].first].pen.x, end = LineEnd(l, 0);
    if (a == TextAlign::Left) {
      EXPECT_NEAR(start, 0, 1e-4f);
    } else if (a == TextAlign::Right) {
      EXPECT_NEAR(end, l.size.x, 1e-3f);
    } else {
      EXPECT_NEAR(start, l.size.x - end, 1e-3f);
    }
  }
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  // The two-byte sequence gives 0x03 << 6 | 0x29 = 0xE9, and the three-byte one gives 0x20AC.
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'a', 0xE9, 0x20AC}));
  // A lead byte with nothing after it becomes one replacement character.
  EXPECT_EQ(DecodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
  // A stray continuation byte is replaced alone, and the valid character after it survives.
  EXPECT_EQ(DecodeUtf8("\x80x"), (std::vector<uint32_t>{0xFFFD, 'x'}));
}

TEST(FontLoading, MissingOrBrokenFontLoadsAsNothing) {
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(Font::FromBytes({1, 2, 3, 4, 5, 6, 7, 8}), nullptr);
  EXPECT_EQ(Font::FromBytes({}), nullptr);
}

TEST(UiText, TextSitsInItsRectangleByAlignment) {
  auto e = MakeEngine();
  Boot(*e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    MakeElement(en, ui, "Left", {0, 0}, {600, 200})
        .AddComponent<Text>(TextDef{.text = "total",
                                    .fontSize = 50,
                                    .alignment = TextAlign::Left,
                                    .verticalAlignment = TextVerticalAlign::Top});
    MakeElement(en, ui, "Centre", {0, 0}, {600, 200})
        .AddComponent<Text>(TextDef{.text = "total", .fontSize = 50});
  });
  const TextLayout left = e->Find("Left")->GetComponent<Text>()->LayoutIn({600, 200});
  ASSERT_FALSE(left.glyphs.empty());
  // Layout coordinates have their origin at the rectangle's centre with y upwards, so a 600 x 200
  // rectangle starts at x = -300 and its top is at y = 100.
  EXPECT_NEAR(left.glyphs[0].pen.x, -300, 1e-3f);
  EXPECT_NEAR(left.lines[0].baseline, 100 - Ui(*e).DefaultFont()->Ascent() * 50, 1e-3f);
  const TextLayout centre = e->Find("Centre")->GetComponent<Text>()->LayoutIn({600, 200});
  // Wrapping makes the box as wide as the rectangle; the line is centred in it.
  EXPECT_EQ(centre.size.x, 600);
  EXPECT_NEAR(centre.glyphs[0].pen.x, -e->Find("Centre")->GetComponent<Text>()->PreferredWidth() / 2, 1e-3f);
}

TEST(UiText, GlyphsAreBakedForTheirSizeOnScreen) {
  // Big numerals on a 1440 x 2960 display are drawn from a large bake, small labels from a small one.
  EXPECT_EQ(Font::BakeSizeFor(200 * 2.3125f), 320);
  EXPECT_EQ(Font::BakeSizeFor(41 * 1.5f), 64);
  EXPECT_EQ(Font::BakeSizeFor(5), 12);

  auto e = MakeEngine(1440, 2960);
  Boot(*e, [](Engine& en) {
    // A match of 1 scales the canvas by height (2.3125) and not by width, which would give 2.
    GameObject& ui = MakeCanvas(en, 1);
    MakeElement(en, ui, "Score", {0, 0}, {600, 300})
        .AddComponent<Text>(TextDef{.text = "8", .fontSize = 200});
  });
  Overlay overlay;
  Ui(*e).FillOverlay(overlay);
  ASSERT_EQ(overlay.batches().size(), 1u);
  const auto& v = overlay.batches()[0].vertices;
  // The glyph's texels: its on-screen height over its UV height times the page size stays near 1
  // (no blown-up small bake).
  float yMin = 1e9f, yMax = -1e9f, vMin = 1e9f, vMax = -1e9f;
  for (const Vertex2D& p : v) {
    yMin = std::min(yMin, p.position.y), yMax = std::max(yMax, p.position.y);
    vMin = std::min(vMin, p.uv.y), vMax = std::max(vMax, p.uv.y);
  }
  // The UV height times the page size is the glyph's height in texels. For this text the ratio
  // should be about 462.5 / 320 = 1.45, which lies within the two limits below.
  const float screenPerTexel = (yMax - yMin) / ((vMax - vMin) * Font::kPageSize);
  EXPECT_GT(screenPerTexel, 1.2f);
  EXPECT_LT(screenPerTexel, 1.5f);  // 462 px tall text from a 320 px bake
}

TEST(UiText, TextOfReadsTextsAndTextMeshes) {
  auto e = MakeEngine();
  Boot(*e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    MakeElement(en, ui, "Pause Text", {0, 0}, {100, 100}).AddComponent<Text>(TextDef{.text = "||"});
    en.CreateObject("Score Mesh").AddComponent<TextMesh>(TextMeshDef{.text = "17"});
    en.CreateObject("Plain");
  });
  EXPECT_EQ(Ui(*e).TextOf(*e->Find("Pause Text")), "||");
  EXPECT_EQ(Ui(*e).TextOf(*e->Find("Score Mesh")), "17");
  // An object with neither kind of text gives no value, which differs from an empty string.
  EXPECT_FALSE(Ui(*e).TextOf(*e->Find("Plain")).has_value());
  e->Find("Pause Text")->GetComponent<Text>()->SetText("3");
  EXPECT_EQ(Ui(*e).TextOf(*e->Find("Pause Text")), "3");
}

TEST(UiText, WithoutAFontTextsDrawNothingAndKeepTheirString) {
  auto e = MakeEngine(720, 1280, UiSettings{.fontPath = "/nonexistent/font.ttf"});
  e->log.SetQuiet(true);
  Boot(*e, [](Engine& en) {
    GameObject& ui = MakeCanvas(en);
    MakeElement(en, ui, "Label", {0, 0}, {100, 100}).AddComponent<Text>(TextDef{.text = "quality"});
  });
  EXPECT_EQ(Ui(*e).DefaultFont(), nullptr);
  Overlay overlay;
  Ui(*e).FillOverlay(overlay);
  // A missing font leaves the engine running: the label adds no batch and measures 0 wide, but its
  // string can still be read.
  EXPECT_TRUE(overlay.batches().empty());
  EXPECT_EQ(Ui(*e).TextOf(*e->Find("Label")), "quality");
  EXPECT_EQ(e->Find("Label")->GetComponent<Text>()->PreferredWidth(), 0);
}

}  // namespace
}  // namespace engine
