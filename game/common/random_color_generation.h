// Gives its object one texture picked at random from a list when the behaviour is created, on
// the renderer's own material (so clones differ).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace moxel {

class RandomColorGeneration : public engine::Behaviour {
 public:
  std::vector<engine::TexturePtr> texture;  // authored choices; at least one
  int textureNumber = 0;                    // index chosen at creation

  void OnCreate() override;
};

}  // namespace moxel
