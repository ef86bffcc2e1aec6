/*
 * Maps the property names "_Color" and "_MainTex" onto the material's fields by exact comparison;
 * setting another name changes nothing, and reading one gives white or a zero offset.
 */
#include "engine/render/material.h"

namespace engine {

void Material::SetColor(const std::string& property, const Color& c) {
  if (property == "_Color") color = c;
}

Color Material::GetColor(const std::string& property) const {
  return property == "_Color" ? color : Color::White();
}

void Material::SetTextureOffset(const std::string& property, Vec2 offset) {
  if (property == "_MainTex") mainTextureOffset = offset;
}

Vec2 Material::GetTextureOffset(const std::string& property) const {
  return property == "_MainTex" ? mainTextureOffset : Vec2(0, 0);
}

}  // namespace engine
