// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
#pragma once

#include <cmath>

namespace engine {

enum class Ease {
  Linear,
  InQuad,      // starts slow
  OutQuad,     // ends slow (the usual default of tween libraries)
  InOutQuad,   // slow at both ends
  OutBack,     // overshoots by about 10% before settling (pops)
  OutElastic,  // springs past the end a few times (pops)
};

// Eased progress for t in 0..1; OutBack and OutElastic leave 0..1 on the way. Inline: every
// playing tween eases every frame.
inline float Eased(Ease ease, float t) {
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
