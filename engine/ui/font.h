// Font: a TrueType font with glyph metrics, text layout and a glyph atlas baked with
// stb_truetype. Layout works in any unit (canvas units for UI text, world units for text meshes):
// a font size of s makes the em square s units tall.
//
// Glyphs are placed in the atlas on first use at the bake size nearest above the size they appear
// at on screen (buckets from 12 to 320 px), so a 200-unit score on a 1440 x 2960 display is drawn
// from a 320 px bake instead of a blown-up small one, and only the glyphs a scene shows take
// memory. Their bitmaps are rasterised only when a page's pixels are first read (a renderer's
// upload, a read-back): a headless run without pictures gets exact metrics and UVs, no pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Log;

namespace detail {
class GlyphAtlas;
}

enum class TextAlign { Left, Center, Right };

struct TextLayoutSettings {
  float fontSize = 40;    // em height in layout units (typical UI text: 40 to 60 canvas units)
  float lineSpacing = 1;  // multiple of the font's line height (1.5 for airy two-line goals)
  TextAlign alignment = TextAlign::Center;
  float wrapWidth = 0;  // break lines at spaces to stay within this width; 0: only at '\n'
};

struct LaidGlyph {
  uint32_t codepoint = 0;
  Vec2 pen{0, 0};  // baseline origin in box space: x from the box's left edge, y up from its top (<= 0)
};

struct TextLine {
  size_t first = 0, count = 0;  // glyph range
  float width = 0;              // advance width in layout units
  float baseline = 0;           // y of the baseline in box space (negative)
};

// A laid-out block of text; the box spans the widest line (or the wrap width) and every line.
struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  std::vector<TextLine> lines;
  Vec2 size{0, 0};
  float fontSize = 0;
};

// One glyph ready to draw: a rectangle in box space (y up) and its atlas page and UVs
// (UV origin at the page's top-left, uvTopLeft at the rectangle's (min.x, max.y) corner).
struct GlyphQuad {
  const Texture* texture = nullptr;
  Vec2 min{0, 0}, max{0, 0};
  Vec2 uvTopLeft{0, 0}, uvBottomRight{0, 0};
};

class Font {
 public:
  // The size a text mesh with font size 0 uses, in layout units.
  static constexpr float kOwnSize = 96;
  // Side of an atlas page in pixels.
  static constexpr int kPageSize = 1024;

  // Null when the file cannot be read or is not a font (the reason goes to log when given).
  static std::shared_ptr<Font> Load(const std::string& path, Log* log = nullptr);
  static std::shared_ptr<Font> FromBytes(std::vector<unsigned char> bytes, std::string name = "font");
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  float ownSize() const { return kOwnSize; }

  // Vertical metrics as fractions of the em (ascent above the baseline, descent below, both >= 0).
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  // Distance between baselines at line spacing 1, as a fraction of the em.
  float LineHeight() const { return lineHeight_; }
  // Horizontal advance of a character and the kerning between two, as fractions of the em.
  float Advance(uint32_t codepoint) const;
  float Kerning(uint32_t left, uint32_t right) const;
  bool HasGlyph(uint32_t codepoint) const;

  TextLayout Layout(const std::string& utf8, const TextLayoutSettings& settings) const;
  // Width of the widest line without wrapping.
  float MeasureWidth(const std::string& utf8, float fontSize) const;

  // Appends drawable quads for a layout whose font size appears pixelSize pixels tall on screen.
  // Places missing glyphs in the atlas (the atlas is a cache; the font's metrics never change).
  void Quads(const TextLayout& layout, float pixelSize, std::vector<GlyphQuad>& out) const;
  // The bake size used for text that appears pixelSize pixels tall.
  static int BakeSizeFor(float pixelSize);
  // Atlas pages so far (coverage textures: white with coverage in alpha, linear filtering, clamped;
  // placed glyphs are drawn into a page when its pixels are first read).
  const std::vector<TexturePtr>& AtlasPages() const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl, std::string name);
  std::unique_ptr<Impl> impl_;
  std::string name_;
  float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

// The UI font file: data/Comfortaa-Bold.ttf in the build, then ./data, then the system's
// Comfortaa folder. Empty when none exists.
std::string FindUiFontFile();

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& utf8);

}  // namespace engine
