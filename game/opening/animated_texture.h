// Flips its object's renderer material between a few textures at a fixed period: three textures
// on scaled time, or a back-and-forth over four on real time (running while the clock is frozen).
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/sequence/sequence.h"

namespace moxel {

class AnimatedTexture : public engine::Behaviour {
 public:
  engine::TexturePtr texture1, texture2, texture3, texture4;  // texture4: real-time cycle only
  bool unscaledTime = false;  // cycle in real seconds instead of scaled seconds
  float frequency = 0.2f;     // seconds each texture is shown
  bool change = true;         // tested at the start of each pass; clearing it ends the cycle

  void OnStart() override;

  // The renderer's own material that is flipped (null before the start or without a renderer).
  const engine::MaterialPtr& material() const { return mat; }

 private:
  engine::Sequence ScaledCycle();
  engine::Sequence RealTimeCycle();
  void Show(const engine::TexturePtr& texture);
  engine::MaterialPtr mat;
};

}  // namespace moxel
