/*
 * Draws an index into the texture list once, at creation, keeps it in textureNumber and shows that
 * texture.
 */
#include "game/common/random_color_generation.h"

#include <cassert>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace moxel {

void RandomColorGeneration::OnCreate() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  assert(renderer && "RandomColorGeneration needs a MeshRenderer on its object");
  assert(!texture.empty() && "RandomColorGeneration needs at least one texture");
  // Without asserts, a missing renderer or an empty list leaves everything unchanged.
  if (!renderer || texture.empty()) return;
  // Every entry can come up, the last one included.
  textureNumber = engine().random.Range(0, static_cast<int>(texture.size()));
  renderer->material().mainTexture = texture[textureNumber];
}

}  // namespace moxel
