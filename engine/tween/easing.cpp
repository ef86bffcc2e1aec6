/*
 * Turns linear progress into eased progress with one closed formula per curve, keeping no state.
 */
#include "engine/tween/easing.h"

#include <cmath>

namespace engine {

float Eased(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    // At t = 0.5, u is -0.5 and the result 1 - 0.338 + 0.425 = 1.088, already past the end value.
    case Ease::OutBack: {
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1;
      return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
    }
    case Ease::OutElastic: {
      constexpr float kPeriod = 0.3f;
      constexpr float kTwoPi = 6.28318530718f;
      return std::pow(2.f, -10.f * t) * std::sin((t - kPeriod / 4) * kTwoPi / kPeriod) + 1;
    }
  }
  return t;
}

}  // namespace engine
