#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine {

void Button::Click() {
  // A copy: the handler may rebind or destroy the button.
  if (auto handler = onClick) handler(gameObject());
}

void TouchArea::Press() {
  held_ = true;
  if (auto handler = onPress) handler(gameObject());
}

void TouchArea::Release() {
  held_ = false;
  if (auto handler = onRelease) handler(gameObject());
}

}  // namespace engine
