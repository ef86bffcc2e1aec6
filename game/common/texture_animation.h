// A flip-book on the object's own renderer material: every speed scaled seconds the main texture
// becomes the next of textures (or the previous one with playReverse), wrapping around. The
// material's own texture shows until the first change, one period after the start.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace moxel {

class TextureAnimation : public engine::Behaviour {
 public:
  std::vector<engine::TexturePtr> textures;  // authored frames, in order; at least one
  float speed = 0.05f;                       // scaled seconds between two frames
  bool playReverse = false;                  // step backwards through the frames
  int currentTexture = 0;                    // index of the frame shown

  void OnStart() override;
  void TextureChange();

 private:
  engine::MaterialPtr mat;  // the renderer's own copy
};

}  // namespace moxel
