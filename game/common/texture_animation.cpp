/*
 * OnStart takes hold of the object's own material and starts the repeating call to TextureChange,
 * which steps currentTexture and writes that frame into the material.
 */
#include "game/common/texture_animation.h"

#include <cassert>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace moxel {

void TextureAnimation::OnStart() {
  currentTexture = 0;
  auto* renderer = GetComponent<engine::MeshRenderer>();
  assert(renderer && "TextureAnimation needs a MeshRenderer on its object");
  assert(!textures.empty() && "TextureAnimation needs at least one texture");
  if (!renderer) return;
  renderer->material();  // makes the renderer's own copy
  // Read after material(), so that mat is this object's copy.
  mat = renderer->sharedMaterial();
  InvokeRepeating(&TextureAnimation::TextureChange, speed, speed);
}

void TextureAnimation::TextureChange() {
  const int count = static_cast<int>(textures.size());
  if (count == 0 || !mat) return;
  // With 3 textures, forward goes 0, 1, 2, 0 and reverse goes 0, 2, 1, 0.
  if (playReverse)
    currentTexture = currentTexture <= 0 ? count - 1 : currentTexture - 1;
  else
    currentTexture = currentTexture >= count - 1 ? 0 : currentTexture + 1;
  mat->mainTexture = textures[currentTexture];
}

}  // namespace moxel
