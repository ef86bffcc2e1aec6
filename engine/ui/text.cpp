/*
 * Lays a string out with a font and emits one tinted quad per glyph. LayoutIn gets the layout from
 * the font in the text box's own space and shifts it into the element's centred space. Populate
 * keeps the resulting quads and lays out again only when an input that shapes them differs, so
 * repeated calls with the same inputs just copy quads.
 */
#include "engine/ui/text.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

Text::Text(TextDef def) : Graphic(def.color, def.raycastTarget), def_(std::move(def)) {}

const Font* Text::ResolvedFont() const {
  // The text's own font wins; the UI system is asked at each call, so a changed default font is
  // picked up.
  if (def_.font) return def_.font.get();
  const UiSystem* ui = engine().GetSystem<UiSystem>();
  return ui ? ui->DefaultFont().get() : nullptr;
}

Vec2 PlaceTextBox(Vec2 box, Vec2 rect, TextAlign alignment, TextVerticalAlign vertical) {
  // For a 100 x 40 box in a 300 x 80 rectangle, left is -150, -50 or 50 for left, centre and right
  // alignment, and top is 40, 20 or 0 for top, middle and bottom.
  const float left = alignment == TextAlign::Left     ? -rect.x * 0.5f
                     : alignment == TextAlign::Center ? -box.x * 0.5f
                                                      : rect.x * 0.5f - box.x;
  const float top = vertical == TextVerticalAlign::Top      ? rect.y * 0.5f
                    : vertical == TextVerticalAlign::Middle ? box.y * 0.5f
                                                            : -rect.y * 0.5f + box.y;
  return {left, top};
}

TextLayout Text::LayoutIn(Vec2 rectSize) const {
  const Font* font = ResolvedFont();
  if (!font) return {};
  TextLayoutSettings s;
  s.fontSize = def_.fontSize;
  s.lineSpacing = def_.lineSpacing;
  s.alignment = def_.alignment;
  s.wrapWidth = def_.wrap ? rectSize.x : 0.f;
  TextLayout layout = font->Layout(def_.text, s);
  const Vec2 origin = PlaceTextBox(layout.size, rectSize, def_.alignment, def_.verticalAlignment);
  // Pens and baselines must move by the same origin, or the lines would no longer match their
  // glyphs. A baseline is only a height, so it takes just the y part.
  for (LaidGlyph& g : layout.glyphs) g.pen += origin;
  for (TextLine& l : layout.lines) l.baseline += origin.y;
  return layout;
}

float Text::PreferredWidth() const {
  const Font* font = ResolvedFont();
  return font ? font->MeasureWidth(def_.text, def_.fontSize) : 0.f;
}

int Text::MeshScaleKey(float pixelsPerUnit) const {
  const float pixelSize = def_.fontSize * pixelsPerUnit;
  if (pixelSize != keyPixelSize_) {
    keyPixelSize_ = pixelSize;
    // Populate derives its bake size from the same product, so this key changes whenever the
    // glyphs would be baked at another size.
    key_ = Font::BakeSizeFor(pixelSize);
  }
  return key_;
}

void Text::Populate(const GraphicContext& context, UiMesh& out) const {
  const Font* font = def_.font ? def_.font.get() : context.defaultFont;
  if (!font) font = ResolvedFont();
  if (!font || def_.text.empty() || def_.fontSize <= 0) return;
  const int bake = Font::BakeSizeFor(def_.fontSize * context.pixelsPerUnit);
  Cache& c = cache_;
  // Any new setting that affects the layout must be compared here and stored below, or old quads
  // would be drawn. Colour is left out because it is applied afterwards, so a colour change needs
  // no new layout.
  if (c.font != font || c.text != def_.text || c.fontSize != def_.fontSize ||
      c.lineSpacing != def_.lineSpacing || c.alignment != def_.alignment ||
      c.vertical != def_.verticalAlignment || c.wrap != def_.wrap || c.rect != context.size ||
      c.bake != bake) {
    c = Cache{font,           def_.text,
              def_.fontSize,  def_.lineSpacing,
              def_.alignment, def_.verticalAlignment,
              def_.wrap,      context.size,
              bake,           {}};
    font->Quads(LayoutIn(context.size), static_cast<float>(bake), c.quads);
  }
  const Color tint = color();
  for (const GlyphQuad& q : c.quads) out.AddQuad(q.texture, q.min, q.max, q.uvTopLeft, q.uvBottomRight, tint);
}

}  // namespace engine
