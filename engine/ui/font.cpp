/*
 * Text passes through two steps. Layout decodes UTF-8, breaks paragraphs into lines and places
 * pens from advances, kerning and vertical metrics held as fractions of the em, without touching
 * the atlas. Quads then picks a bake size for the height on screen, has Bake place each glyph once
 * per size, and scales the baked box back to layout units. The kerning map, the baked map and the
 * atlas are mutable caches, so even const calls write to state that the font's users share.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/trace.h"
#include "engine/ui/detail/glyph_atlas.h"
#include "stb_truetype.h"

namespace engine {

namespace {

// Must stay ascending: BakeSizeFor takes the first size that is large enough, and the last one is
// the cap.
constexpr int kBakeSizes[] = {12, 16, 20,  24,  28,  32,  40,  48,  56, 64,
                              80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int kPad = 2;  // transparent pixels around each glyph so linear filtering fades to clear
constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kCachedAdvances = 256;

}  // namespace

struct Font::Impl {
  // stb_truetype keeps pointers into this buffer instead of copying it, so it must live and stay
  // unchanged as long as info is used.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float emScale = 0;  // em fractions per font unit
  int cachedIndex[kCachedAdvances] = {};
  float cachedAdvance[kCachedAdvances] = {};
  // Kerning walks the font's tables for every pair: looked up once per pair.
  mutable std::unordered_map<uint64_t, float> kerning;

  int GlyphIndex(uint32_t cp) const {
    return cp < kCachedAdvances ? cachedIndex[cp] : stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
  }
  float Kerning(uint32_t left, uint32_t right) const {
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = kerning.find(key);
    if (it != kerning.end()) return it->second;
    const float k = stbtt_GetGlyphKernAdvance(&info, GlyphIndex(left), GlyphIndex(right)) * emScale;
    kerning.emplace(key, k);
    return k;
  }

  struct Baked {
    int page = -1;
    Vec2 uvTopLeft, uvBottomRight;
    Vec2 min, max;  // padded box around the pen, in bake pixels, y up
  };
  // Bitmaps are drawn only when a page is read (an upload, a screenshot): the slot and the
  // metrics are fixed at once, so layout and UVs are the same whether or not pixels exist.
  mutable detail::GlyphAtlas atlas{Font::kPageSize,
                                   [this](uint64_t key, int w, int h, uint8_t* coverage, int stride) {
                                     // The captured this stays good because Impl lives behind a
                                     // unique_ptr, and moving that pointer leaves the object where
                                     // it is.
                                     DrawGlyph(key, w, h, coverage, stride);
                                   }};
  // Bake hands out references into this map; an unordered_map keeps them valid when it grows.
  mutable std::unordered_map<uint64_t, Baked> baked;

  float AdvanceUncached(uint32_t cp) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &bearing);
    return advance * emScale;
  }

  // key: bake size << 32 | code point; w x h the padded box.
  void DrawGlyph(uint64_t key, int w, int h, uint8_t* coverage, int stride) const {
    const int size = static_cast<int>(key >> 32);
    const int cp = static_cast<int>(key & 0xFFFFFFFFu);
    // Must be the scale Bake measured with, or the bitmap would not match the reserved box.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
    // Skips kPad rows and kPad pixels: with stride 24 the glyph starts at byte 50, and the zeroed
    // border around it stays clear.
    stbtt_MakeCodepointBitmap(&info, coverage + kPad * stride + kPad, w - 2 * kPad, h - 2 * kPad, stride,
                              scale, scale, cp);
  }

  const Baked& Bake(uint32_t cp, int size) const {
    const uint64_t key = (static_cast<uint64_t>(size) << 32) | cp;
    auto it = baked.find(key);
    if (it != baked.end()) return it->second;
    // page stays -1 for a glyph without pixels or one too big for the atlas; that is cached too,
    // and Quads skips it.
    Baked b;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
      const int pw = w + 2 * kPad, ph = h + 2 * kPad;
      const detail::AtlasSlot slot = atlas.Allocate(pw, ph);
      if (slot.page >= 0) {
        atlas.Owe(slot, pw, ph, key);
        const float inv = 1.f / static_cast<float>(atlas.pageSize());
        b.page = slot.page;
        b.uvTopLeft = Vec2(slot.x, slot.y) * inv;
        b.uvBottomRight = Vec2(slot.x + pw, slot.y + ph) * inv;
        // stb's box is y down from the baseline; ours is y up.
        b.min = Vec2(x0 - kPad, -(y1 + kPad));
        // With y0 -20 and y1 5, the box runs from -7 to 22 around the baseline.
        b.max = Vec2(x1 + kPad, -(y0 - kPad));
      }
    }
    return baked.emplace(key, b).first->second;
  }
};

Font::Font(std::unique_ptr<Impl> impl, std::string name) : impl_(std::move(impl)), name_(std::move(name)) {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  impl_->emScale = stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.f);
  ascent_ = ascent * impl_->emScale;
  // The font's descent is normally negative, hence the sign here and the subtraction in the line
  // height: 800, -200 and a gap of 50 make 1050 font units.
  descent_ = -descent * impl_->emScale;
  lineHeight_ = (ascent - descent + gap) * impl_->emScale;
  // emScale must be set by now, since AdvanceUncached multiplies by it.
  for (uint32_t cp = 0; cp < kCachedAdvances; ++cp) {
    impl_->cachedIndex[cp] = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    impl_->cachedAdvance[cp] = impl_->AdvanceUncached(cp);
  }
}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::vector<unsigned char> bytes, std::string name) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  if (impl->bytes.empty()) return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) return nullptr;
  return std::shared_ptr<Font>(new Font(std::move(impl), std::move(name)));
}

std::shared_ptr<Font> Font::Load(const std::string& path, Log* log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (log) log->Warn("font: cannot open " + (path.empty() ? std::string("(no font file found)") : path));
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto font = FromBytes(std::move(bytes), std::filesystem::path(path).stem().string());
  if (!font && log) log->Warn("font: not a TrueType font: " + path);
  return font;
}

float Font::Advance(uint32_t cp) const {
  return cp < kCachedAdvances ? impl_->cachedAdvance[cp] : impl_->AdvanceUncached(cp);
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  return impl_->Kerning(left, right);
}

bool Font::HasGlyph(uint32_t cp) const {
  return impl_->GlyphIndex(cp) != 0;
}

const std::vector<TexturePtr>& Font::AtlasPages() const {
  return impl_->atlas.pages();
}

int Font::BakeSizeFor(float pixelSize) {
  for (int s : kBakeSizes)
    if (pixelSize <= static_cast<float>(s)) return s;
  return kBakeSizes[std::size(kBakeSizes) - 1];
}

TextLayout Font::Layout(const std::string& utf8, const TextLayoutSettings& s) const {
  TextLayout out;
  out.fontSize = s.fontSize;
  const std::vector<uint32_t> cps = DecodeUtf8(utf8);
  const float size = s.fontSize;
  // Kerning counts from the second glyph of a line on, as nothing stands before the first.
  auto advance = [&](const std::vector<uint32_t>& p, size_t i, size_t lineStart) {
    float a = Advance(p[i]) * size;
    if (i > lineStart) a += Kerning(p[i - 1], p[i]) * size;
    return a;
  };
  // Lines as ranges of their paragraph, collected first so the box width is known before placing.
  struct Range {
    std::vector<uint32_t> text;
    float width;
  };
  std::vector<Range> lines;
  auto emit = [&](const std::vector<uint32_t>& p, size_t a, size_t b) {
    Range r{{p.begin() + static_cast<long>(a), p.begin() + static_cast<long>(b)}, 0};
    size_t end = r.text.size();
    while (end > 0 && r.text[end - 1] == ' ') --end;  // trailing spaces do not push alignment
    // The width leaves out trailing spaces, but r.text keeps them, so they still become laid
    // glyphs.
    for (size_t i = 0; i < end; ++i) r.width += advance(r.text, i, 0);
    lines.push_back(std::move(r));
  };
  std::vector<uint32_t> paragraph;
  auto flushParagraph = [&] {
    size_t i = 0;
    for (;;) {
      const size_t lineStart = i;
      // npos means no space yet on this line: a word wider than the box then runs over instead of
      // being split.
      size_t lastBreak = std::string::npos;
      float width = 0;
      size_t j = i;
      for (; j < paragraph.size(); ++j) {
        const float a = advance(paragraph, j, lineStart);
        const bool overflows = s.wrapWidth > 0 && width + a > s.wrapWidth + 1e-4f;
        // With 10 units a character, no kerning and a width of 60, "aa bb cc" overflows at the
        // first c, so the line ends before the second space and the next starts at that c. A space
        // itself does not trigger a break; it only marks where a line may end.
        if (overflows && paragraph[j] != ' ' && lastBreak != std::string::npos) break;
        if (paragraph[j] == ' ') lastBreak = j;
        width += a;
      }
      if (j == paragraph.size()) {
        emit(paragraph, lineStart, j);
        break;
      }
      emit(paragraph, lineStart, lastBreak);
      // lastBreak is a space, so the loop below skips at least one character and each round makes
      // progress.
      i = lastBreak;
      while (i < paragraph.size() && paragraph[i] == ' ') ++i;
    }
    paragraph.clear();
  };
  // Empty text has no lines and a zero size, while a lone newline gives two empty lines.
  if (cps.empty()) return out;
  for (uint32_t cp : cps) {
    if (cp == '\r') continue;
    if (cp == '\n')
      flushParagraph();
    else
      paragraph.push_back(cp == '\t' ? ' ' : cp);
  }
  // Emits the last paragraph even when it is empty, so lines.size() - 1 below cannot wrap.
  flushParagraph();

  float boxWidth = s.wrapWidth;
  for (const Range& r : lines) boxWidth = std::max(boxWidth, r.width);
  const float step = lineHeight_ * size * s.lineSpacing;
  out.size = {boxWidth, (ascent_ + descent_) * size + step * static_cast<float>(lines.size() - 1)};
  for (size_t k = 0; k < lines.size(); ++k) {
    const Range& r = lines[k];
    TextLine line;
    line.first = out.glyphs.size();
    line.count = r.text.size();
    line.width = r.width;
    line.baseline = -ascent_ * size - step * static_cast<float>(k);
    float x = s.alignment == TextAlign::Left     ? 0.f
              : s.alignment == TextAlign::Center ? (boxWidth - r.width) * 0.5f
                                                 : boxWidth - r.width;
    for (size_t i = 0; i < r.text.size(); ++i) {
      // Must add the same advances and kerning as the line width above, or centred and
      // right-aligned lines would drift.
      if (i > 0) x += Kerning(r.text[i - 1], r.text[i]) * size;
      out.glyphs.push_back({r.text[i], {x, line.baseline}});
      x += Advance(r.text[i]) * size;
    }
    out.lines.push_back(line);
  }
  return out;
}

float Font::MeasureWidth(const std::string& utf8, float fontSize) const {
  TextLayoutSettings s;
  s.fontSize = fontSize;
  return Layout(utf8, s).size.x;
}

void Font::Quads(const TextLayout& layout, float pixelSize, std::vector<GlyphQuad>& out) const {
  const int bake = BakeSizeFor(pixelSize);
  // Text of size 40 shown 45 pixels tall uses the 48 pixel bake, so a box 24 pixels wide becomes
  // 20 units.
  const float toLayout = layout.fontSize / static_cast<float>(bake);
  for (const LaidGlyph& g : layout.glyphs) {
    if (g.codepoint == ' ') continue;
    const Impl::Baked& b = impl_->Bake(g.codepoint, bake);
    if (b.page < 0) continue;
    GlyphQuad q;
    // Read after Bake, which may have added a page. The quad only borrows the texture; the font's
    // atlas holds it.
    q.texture = impl_->atlas.pages()[b.page].get();
    q.min = g.pen + b.min * toLayout;
    q.max = g.pen + b.max * toLayout;
    q.uvTopLeft = b.uvTopLeft;
    q.uvBottomRight = b.uvBottomRight;
    out.push_back(q);
  }
}

std::vector<uint32_t> DecodeUtf8(const std::string& utf8) {
  std::vector<uint32_t> out;
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int extra = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0)
      extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
      extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
      extra = 3, cp = c & 0x07;
    bool ok = extra > 0 && i + static_cast<size_t>(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Moves on one byte only, so a valid character after a broken one is still read: E2 82 at the
    // end gives two replacements.
    if (!ok) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // C3 A9 starts as 3 and becomes 3 << 6 | 0x29, which is E9.
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string FindUiFontFile() {
  const char* kFile = "Comfortaa-Bold.ttf";
  std::vector<std::filesystem::path> candidates;
#ifdef MOXEL_DATA_DIR
  candidates.emplace_back(std::filesystem::path(MOXEL_DATA_DIR) / kFile);
#endif
  candidates.emplace_back(std::filesystem::path("data") / kFile);
  candidates.emplace_back(std::filesystem::path("/usr/share/fonts/truetype/comfortaa") / kFile);
  // The first file found wins. The error_code overload does not throw on file system errors, so a
  // path that cannot be checked counts as missing.
  for (const auto& p : candidates) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

}  // namespace engine
