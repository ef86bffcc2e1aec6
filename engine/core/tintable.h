// Anything with a colour that tweens and animation clips can drive: renderers (their material's
// "_Color") and user-interface graphics.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color GetTint() const = 0;
  virtual void SetTint(const Color& c) = 0;
};

}  // namespace engine
