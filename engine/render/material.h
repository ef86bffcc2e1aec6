// Surface settings of a renderer: colour ("_Color"), main texture ("_MainTex") with offset and
// scale. Renderers share a material until one asks for its own instance.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
 public:
  Color color = Color::White();
  TexturePtr mainTexture;  // null: plain colour
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  // Unlit materials ignore the light (sky, UI-like sprites in the world, text meshes).
  bool unlit = false;
  // Transparent materials blend by alpha and draw after the opaque ones.
  bool transparent = false;
  std::string name;

  // Named properties as the game addresses them: "_Color", "_MainTex".
  void SetColor(const std::string& property, const Color& c);
  Color GetColor(const std::string& property) const;
  void SetTextureOffset(const std::string& property, Vec2 offset);
  Vec2 GetTextureOffset(const std::string& property) const;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
