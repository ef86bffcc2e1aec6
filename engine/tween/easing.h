// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InQuad,      // starts slow
  OutQuad,     // ends slow (the usual default of tween libraries)
  InOutQuad,   // slow at both ends
  OutBack,     // overshoots by about 10% before settling (pops)
  OutElastic,  // springs past the end a few times (pops)
};

// Eased progress for t in 0..1; OutBack and OutElastic leave 0..1 on the way.
float Eased(Ease ease, float t);

}  // namespace engine
