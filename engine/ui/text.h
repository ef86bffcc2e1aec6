// Text: a string drawn in the element's rectangle with the UI font (Comfortaa Bold by default).
#pragma once

#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextDef {
  std::string text{};
  float fontSize = 40;  // em height in canvas units (labels 40 to 55, big numerals 100 to 200)
  Color color = Color::White();
  float lineSpacing = 1;  // multiple of the font's line height
  TextAlign alignment = TextAlign::Center;
  TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
  bool wrap = true;  // break lines at spaces to stay within the rectangle's width
  bool raycastTarget = true;
  FontPtr font{};  // null: the UI system's font
};

class Text : public Graphic {
 public:
  explicit Text(TextDef def = {});

  const std::string& text() const { return def_.text; }
  void SetText(std::string text) {
    // Scores are often written every frame, and mostly unchanged.
    if (text == def_.text) return;
    def_.text = std::move(text);
    MeshChanged();
  }
  float fontSize() const { return def_.fontSize; }
  void SetFontSize(float size) {
    def_.fontSize = size;
    MeshChanged();
  }
  float lineSpacing() const { return def_.lineSpacing; }
  void SetLineSpacing(float spacing) {
    def_.lineSpacing = spacing;
    MeshChanged();
  }
  TextAlign alignment() const { return def_.alignment; }
  void SetAlignment(TextAlign a) {
    def_.alignment = a;
    MeshChanged();
  }
  TextVerticalAlign verticalAlignment() const { return def_.verticalAlignment; }
  void SetVerticalAlignment(TextVerticalAlign a) {
    def_.verticalAlignment = a;
    MeshChanged();
  }
  bool wrap() const { return def_.wrap; }
  void SetWrap(bool w) {
    def_.wrap = w;
    MeshChanged();
  }
  // The font set on this text (null: it uses the UI system's font).
  const FontPtr& font() const { return def_.font; }
  void SetFont(FontPtr font) {
    def_.font = std::move(font);
    MeshChanged();
  }
  // The font it draws with: its own, else the UI system's; null when neither exists.
  const Font* ResolvedFont() const;

  // The layout within a rectangle of the given size, in the element's local space
  // (glyph pens relative to the rectangle's centre, y up). Empty without a font.
  TextLayout LayoutIn(Vec2 rectSize) const;
  // Width of the widest line without wrapping, in canvas units.
  float PreferredWidth() const;

  void Populate(const GraphicContext& context, UiMesh& out) const override;
  int MeshScaleKey(float pixelsPerUnit) const override;

 private:
  // The last layout and its glyph quads, kept while nothing that shapes them changes.
  struct Cache {
    const Font* font = nullptr;
    std::string text;
    float fontSize = 0, lineSpacing = 0;
    TextAlign alignment{};
    TextVerticalAlign vertical{};
    bool wrap = false;
    Vec2 rect{-1, -1};
    int bake = 0;
    std::vector<GlyphQuad> quads;
  };
  TextDef def_;
  mutable Cache cache_;
  // The last pixel size MeshScaleKey was asked about and its answer (asked every frame).
  mutable float keyPixelSize_ = -1;
  mutable int key_ = 0;
};

// Where a laid-out box goes inside a rectangle: the offset that moves box space (top-left origin)
// into the rectangle's centred space.
Vec2 PlaceTextBox(Vec2 boxSize, Vec2 rectSize, TextAlign alignment, TextVerticalAlign vertical);

}  // namespace engine
