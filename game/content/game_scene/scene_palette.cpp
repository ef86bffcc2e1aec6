/*
 * Copies a palette into the render system's settings, with fog switched on every time.
 */
#include "game/content/game_scene/scene_palette.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace moxel {

void ApplyPalette(engine::Engine& e, const ScenePalette& p) {
  auto* r = e.GetSystem<engine::RenderSystem>();
  if (!r) return;
  // The direction must not be zero: normalizing divides by its length.
  r->settings.light.direction = glm::normalize(p.lightDirection);
  r->settings.light.color = p.light;
  r->settings.ambient = p.ambient;
  r->settings.fog = {.enabled = true, .color = p.fog, .start = p.fogStart, .end = p.fogEnd};
}

}  // namespace moxel
