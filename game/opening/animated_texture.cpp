/*
 * Starts one of two timed cycles that swap the main texture of the renderer's own material.
 */
#include "game/opening/animated_texture.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace moxel {

void AnimatedTexture::OnStart() {
  if (auto* r = GetComponent<engine::MeshRenderer>()) {
    r->material();  // an instance of its own, so objects sharing the asset keep theirs
    mat = r->sharedMaterial();
  }
  StartSequence(unscaledTime ? RealTimeCycle() : ScaledCycle());
}

void AnimatedTexture::Show(const engine::TexturePtr& texture) {
  // Without a renderer the cycle still runs but changes nothing.
  if (mat) mat->mainTexture = texture;
}

engine::Sequence AnimatedTexture::ScaledCycle() {
  while (change) {
    for (const engine::TexturePtr* t : {&texture1, &texture2, &texture3}) {
      // The wait comes first, so the initial texture stays for one period.
      co_await engine::Wait{frequency};
      Show(*t);
    }
  }
}

engine::Sequence AnimatedTexture::RealTimeCycle() {
  while (change) {
    // The end textures appear once per pass, avoiding a doubled frame at the turns.
    for (const engine::TexturePtr* t : {&texture1, &texture2, &texture3, &texture4, &texture3, &texture2}) {
      co_await engine::WaitReal{frequency};
      Show(*t);
    }
  }
}

}  // namespace moxel
