// Something the renderer draws: each frame it hands over mesh instances in world space.
// MeshRenderer and ParticleSystem are drawables; the render system finds them by this type.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

struct MeshInstance {
  const Mesh* mesh = nullptr;
  Mat4 model{1.f};
  const Material* material = nullptr;
  Color tint = Color::White();  // multiplied with the material colour (particles)
};

class Drawable : public Component {
 public:
  using KindOf = Drawable;
  static constexpr Kind kKind = kDrawableKind;
  Drawable() { AddKind(kKind); }
  // World-space instances to draw this frame.
  virtual void CollectInstances(std::vector<MeshInstance>& out) const = 0;
  // World-space bounds for the view tests; false when there is nothing to test.
  virtual bool WorldBounds(Bounds& out) const = 0;

 private:
  friend class RenderSystem;
  mutable uint8_t cullHint_ = 0;  // the view plane that last culled it; 6: seen inside since
  // Where its view state was, as of the render system's last refresh of them: a guess, checked
  // against the state's own drawable.
  mutable uint32_t viewSlot_ = ~uint32_t{0};
};

}  // namespace engine
