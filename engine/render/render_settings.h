// Scene-level lighting and fog, set by the scene builder on the render system.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct DirectionalLight {
  Vec3 direction = glm::normalize(Vec3(-0.3f, -0.8f, 0.5f));  // where the light travels (world)
  Color color = Color::White();
  float intensity = 1.f;  // 0..2 typical
};

struct Fog {
  bool enabled = false;
  Color color = Color::White();  // usually the sky colour
  float start = 10.f;            // distance from the camera in world units where fog begins
  float end = 100.f;             // distance where only the fog colour remains
};

struct RenderSettings {
  DirectionalLight light;
  Color ambient = Color{0.4f, 0.4f, 0.45f, 1.f};  // added to the light on lit materials
  Fog fog;
};

}  // namespace engine
