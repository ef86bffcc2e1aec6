// A scene's light: sky colour, one directional light, ambient light and distance fog into the
// sky. Every scene (games, menu, opening) sets its look through this one helper.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace moxel {

struct ScenePalette {
  engine::Color sky = engine::Color::Hex(0xA9DDF7);  // the cameras' background
  engine::Vec3 lightDirection{-0.4f, -0.7f, 0.6f};   // where the light travels; normalized on use
  engine::Color light = engine::Color::Hex(0xFFF4E0);
  engine::Color ambient = engine::Color::Hex(0x8FA6C8);
  engine::Color fog = engine::Color::Hex(0xDDF1FB);  // usually a paler sky
  float fogStart = 120, fogEnd = 1300;               // world units from the camera
};

// Writes the palette into the render settings (does nothing without a render system).
void ApplyPalette(engine::Engine& engine, const ScenePalette& palette);

}  // namespace moxel
