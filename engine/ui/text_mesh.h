// TextMesh: text in the 3D world (the score on the picture camera). A drawable of quads in the
// object's x-y plane facing -z, centred on the object, drawn with the font's atlas in a
// transparent unlit material. One font-size unit is characterSize / 10 world units.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/tintable.h"
#include "engine/render/drawable.h"
#include "engine/ui/font.h"

namespace engine {

struct TextMeshDef {
  std::string text{};
  float fontSize = 0;       // 0: the font's own size (Font::kOwnSize)
  float characterSize = 1;  // world scale of the glyphs
  Color color = Color::White();
  float lineSpacing = 1;
  TextAlign alignment = TextAlign::Center;  // lines within the block; the block is centred
  FontPtr font{};                           // null: the UI system's font
};

class TextMesh : public Drawable, public Tintable {
 public:
  explicit TextMesh(TextMeshDef def = {});
  ~TextMesh() override;

  const std::string& text() const { return def_.text; }
  void SetText(std::string text);
  float fontSize() const { return def_.fontSize; }
  void SetFontSize(float size);
  float characterSize() const { return def_.characterSize; }
  void SetCharacterSize(float size);
  float lineSpacing() const { return def_.lineSpacing; }
  void SetLineSpacing(float spacing);
  TextAlign alignment() const { return def_.alignment; }
  void SetAlignment(TextAlign a);
  Color color() const { return def_.color; }
  void SetColor(const Color& c) { def_.color = c; }
  const FontPtr& font() const { return def_.font; }
  void SetFont(FontPtr font);
  const Font* ResolvedFont() const;

  // The font size the glyphs use: fontSize, or the font's own size when it is 0.
  float EffectiveFontSize() const { return def_.fontSize > 0 ? def_.fontSize : Font::kOwnSize; }

  Color GetTint() const override { return def_.color; }
  void SetTint(const Color& c) override { def_.color = c; }

  void CollectInstances(std::vector<MeshInstance>& out) const override;
  bool WorldBounds(Bounds& out) const override;
  // The meshes in object space, one per atlas page (rebuilt when the text or its settings change).
  const std::vector<std::shared_ptr<Mesh>>& Meshes() const;

 private:
  struct Part {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
  };
  void Rebuild() const;
  const std::vector<Part>& Parts() const;

  TextMeshDef def_;
  mutable std::vector<Part> parts_;
  mutable std::vector<std::shared_ptr<Mesh>> meshes_;
  mutable const Font* builtFor_ = nullptr;
  mutable bool dirty_ = true;
};

}  // namespace engine
