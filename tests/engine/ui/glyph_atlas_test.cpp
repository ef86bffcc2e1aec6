// The glyph atlas draws bitmaps only when a page is read: layout, quads and UVs come out the same
// as when every glyph is drawn at once, and the pixels, once read, are the same too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/font.h"

namespace engine {
namespace {

// Texts of a menu, a score and a result, at sizes that land in several bake buckets.
struct Line {
  const char* text;
  float size, pixels;
};
constexpr Line kLines[] = {
    {"Best Score", 40, 61}, {"0123456789", 200, 462}, {"Total: 1,250", 56, 84},
    {"Game Over!", 48, 48}, {"Credits 35", 20, 25},   {"Best Score", 40, 92},
};

std::vector<GlyphQuad> QuadsOf(const Font& font, const Line& line) {
  TextLayoutSettings s;
  s.fontSize = line.size;
  std::vector<GlyphQuad> quads;
  font.Quads(font.Layout(line.text, s), line.pixels, quads);
  return quads;
}

bool SameQuads(const std::vector<GlyphQuad>& a, const std::vector<GlyphQuad>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].min != b[i].min || a[i].max != b[i].max || a[i].uvTopLeft != b[i].uvTopLeft ||
        a[i].uvBottomRight != b[i].uvBottomRight)
      return false;
  return true;
}

class GlyphAtlasTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string file = FindUiFontFile();
    ASSERT_FALSE(file.empty()) << "Comfortaa-Bold.ttf was not found";
    eager = Font::Load(file);
    lazy = Font::Load(file);
    ASSERT_TRUE(eager && lazy);
  }
  FontPtr eager, lazy;
};

TEST_F(GlyphAtlasTest, PixelsWaitForAReadAndMatchGlyphsDrawnAtOnce) {
  std::vector<uint8_t> ignored;
  for (const Line& line : kLines) {
    SCOPED_TRACE(line.text);
    const std::vector<GlyphQuad> drawn = QuadsOf(*eager, line);
    for (const TexturePtr& page : eager->AtlasPages()) page->ExpandToRgba(ignored);  // drawn at once
    EXPECT_TRUE(SameQuads(drawn, QuadsOf(*lazy, line)));
  }
  ASSERT_EQ(lazy->AtlasPages().size(), eager->AtlasPages().size());
  for (const TexturePtr& page : lazy->AtlasPages()) EXPECT_TRUE(page->FillPending()) << page->name();
  for (size_t i = 0; i < lazy->AtlasPages().size(); ++i) {
    std::vector<uint8_t> a, b;
    eager->AtlasPages()[i]->ExpandToRgba(a);
    lazy->AtlasPages()[i]->ExpandToRgba(b);
    EXPECT_EQ(a, b) << "page " << i;
    EXPECT_FALSE(lazy->AtlasPages()[i]->FillPending());
  }
}

// A renderer uploads by version: glyphs placed after an upload change it, and the new glyph's
// pixels are there when it reads.
TEST_F(GlyphAtlasTest, GlyphsPlacedAfterAnUploadChangeTheVersion) {
  QuadsOf(*lazy, {"A", 40, 40});
  const Texture& page = *lazy->AtlasPages()[0];
  const uint64_t uploaded = page.version();
  EXPECT_EQ(page.version(), uploaded);  // nothing new: no upload
  const std::vector<GlyphQuad> w = QuadsOf(*lazy, {"W", 40, 40});
  ASSERT_EQ(w.size(), 1u);
  EXPECT_NE(page.version(), uploaded);
  float ink = 0;
  const int x0 = static_cast<int>(w[0].uvTopLeft.x * page.width()),
            y0 = static_cast<int>(w[0].uvTopLeft.y * page.height());
  const int x1 = static_cast<int>(w[0].uvBottomRight.x * page.width()),
            y1 = static_cast<int>(w[0].uvBottomRight.y * page.height());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ink += page.GetPixel(x, y).a;
  EXPECT_GT(ink, 20.f) << "the W is drawn in its slot";
}

// A page held past its font (a material keeps it) no longer owes what the font would draw.
TEST_F(GlyphAtlasTest, APageOutlivingItsFontOwesNothing) {
  QuadsOf(*lazy, kLines[0]);
  const TexturePtr page = lazy->AtlasPages()[0];
  ASSERT_TRUE(page->FillPending());
  lazy.reset();
  EXPECT_FALSE(page->FillPending());
  std::vector<uint8_t> rgba;
  page->ExpandToRgba(rgba);
  EXPECT_EQ(rgba.size(), static_cast<size_t>(page->width()) * page->height() * 4);
}

}  // namespace
}  // namespace engine
