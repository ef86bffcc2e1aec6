/*
 * Builds world-space text as meshes, one part with its own mesh and material for each atlas
 * texture the glyphs use. Setters that affect the shape only mark the text dirty, and the work
 * waits until the parts are next asked for. Meshes, CollectInstances and WorldBounds all go
 * through Parts, which rebuilds first if needed. The built state is mutable, so these const
 * methods can refresh it.
 */
#include "engine/ui/text_mesh.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr float kWorldPerFontUnit = 0.1f;  // at character size 1
// Glyph bake sizes for world text: its screen size is unknown, so one mid-sized bake serves.
constexpr float kMinBake = 32, kMaxBake = 192;
}  // namespace

TextMesh::TextMesh(TextMeshDef def) : def_(std::move(def)) {}
TextMesh::~TextMesh() = default;

void TextMesh::SetText(std::string text) {
  if (text == def_.text) return;
  def_.text = std::move(text);
  dirty_ = true;
}
void TextMesh::SetFontSize(float size) {
  def_.fontSize = size;
  dirty_ = true;
}
void TextMesh::SetCharacterSize(float size) {
  def_.characterSize = size;
  dirty_ = true;
}
void TextMesh::SetLineSpacing(float spacing) {
  def_.lineSpacing = spacing;
  dirty_ = true;
}
void TextMesh::SetAlignment(TextAlign a) {
  def_.alignment = a;
  dirty_ = true;
}
void TextMesh::SetFont(FontPtr font) {
  def_.font = std::move(font);
  dirty_ = true;
}

const Font* TextMesh::ResolvedFont() const {
  if (def_.font) return def_.font.get();
  const UiSystem* ui = engine().GetSystem<UiSystem>();
  return ui ? ui->DefaultFont().get() : nullptr;
}

void TextMesh::Rebuild() const {
  const Font* font = ResolvedFont();
  // Recorded before the early return, so a text without a font counts as built and isn't rebuilt
  // at each call; once a font appears, the comparison in Parts differs and triggers a rebuild.
  builtFor_ = font;
  dirty_ = false;
  parts_.clear();
  meshes_.clear();
  if (!font || def_.text.empty()) return;
  const float size = EffectiveFontSize();
  TextLayoutSettings s;
  s.fontSize = size;
  s.lineSpacing = def_.lineSpacing;
  s.alignment = def_.alignment;
  const TextLayout layout = font->Layout(def_.text, s);
  std::vector<GlyphQuad> quads;
  // Only the bake size is clamped: a size of 10 bakes at 32 and 300 at 192, while the layout keeps
  // the real size.
  font->Quads(layout, std::clamp(size, kMinBake, kMaxBake), quads);
  const float k = def_.characterSize * kWorldPerFontUnit;
  // The layout box starts at its top left with y up, so a 200 x 50 box has its centre at (100,
  // -25). Subtracting it puts the middle of the text on the object's origin.
  const Vec2 centre(layout.size.x * 0.5f, -layout.size.y * 0.5f);
  for (const GlyphQuad& q : quads) {
    auto it = std::find_if(parts_.begin(), parts_.end(),
                           [&](const Part& p) { return p.material->mainTexture.get() == q.texture; });
    if (it == parts_.end()) {
      Part p{std::make_shared<Mesh>(), std::make_shared<Material>()};
      // The quad has only a raw texture pointer, so the matching atlas page is looked up to give
      // the material a proper TexturePtr.
      for (const TexturePtr& page : font->AtlasPages())
        if (page.get() == q.texture) p.material->mainTexture = page;
      p.material->unlit = true;
      p.material->transparent = true;
      p.material->name = "text mesh";
      parts_.push_back(std::move(p));
      it = parts_.end() - 1;
    }
    Mesh& m = *it->mesh;
    // A part holds at most 16383 quads, or 65532 vertices; further glyphs on that texture are left
    // out.
    if (m.positions.size() + 4 > 65535) continue;  // 16-bit indices
    const auto base = static_cast<uint16_t>(m.positions.size());
    const Vec2 lo = (q.min - centre) * k, hi = (q.max - centre) * k;
    m.positions.insert(m.positions.end(),
                       {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}});
    m.normals.insert(m.normals.end(), 4, Vec3(0, 0, -1));
    m.uvs.insert(m.uvs.end(), {{q.uvTopLeft.x, q.uvBottomRight.y},
                               q.uvBottomRight,
                               {q.uvBottomRight.x, q.uvTopLeft.y},
                               q.uvTopLeft});
    // This winding agrees with the -z normals above. The second glyph has base 4 and gets 4, 6, 5,
    // 4, 7, 6.
    for (uint16_t i : {0, 2, 1, 0, 3, 2}) m.indices.push_back(static_cast<uint16_t>(base + i));
  }
  for (Part& p : parts_) {
    p.mesh->RecalculateBounds();
    meshes_.push_back(p.mesh);
  }
}

const std::vector<TextMesh::Part>& TextMesh::Parts() const {
  // The font is compared as well because the UI system's default can change without any setter
  // here being called.
  if (dirty_ || builtFor_ != ResolvedFont()) Rebuild();
  return parts_;
}

const std::vector<std::shared_ptr<Mesh>>& TextMesh::Meshes() const {
  Parts();
  return meshes_;
}

void TextMesh::CollectInstances(std::vector<MeshInstance>& out) const {
  const Mat4 model = transform().LocalToWorld();
  for (const Part& p : Parts()) {
    // Colour is written at each collection, so changing it needs no rebuild. The raw pointers
    // handed out belong to the parts and last only until the next rebuild clears them.
    p.material->color = def_.color;
    out.push_back({p.mesh.get(), model, p.material.get(), Color::White()});
  }
}

bool TextMesh::WorldBounds(Bounds& out) const {
  const auto& parts = Parts();
  // Without parts, out is left untouched.
  if (parts.empty()) return false;
  const Mat4 model = transform().LocalToWorld();
  bool first = true;
  for (const Part& p : parts)
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of corner choose min or max per axis, so 5 means max x, min y, max z. All
      // eight are transformed because rotation can make any of them the extreme.
      const Bounds& b = p.mesh->bounds;
      const Vec3 local{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                       corner & 4 ? b.max.z : b.min.z};
      const Vec3 w = Vec3(model * Vec4(local, 1));
      if (first) out.min = out.max = w;
      out.min = glm::min(out.min, w);
      out.max = glm::max(out.max, w);
      first = false;
    }
  return true;
}

}  // namespace engine
