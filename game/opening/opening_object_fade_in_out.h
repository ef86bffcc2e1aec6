// Fades every renderer under its object (itself included) in or out by the alpha of its material
// colour "_Color". The colours are captured at the first fade and cap every later fade-in.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/drawable.h"
#include "engine/sequence/sequence.h"

namespace moxel {

class OpeningObjectFadeInOut : public engine::Behaviour {
 public:
  float fadeDelay = 0;    // scaled seconds before the fade that starts with the object
  float fadeTime = 0.5f;  // scaled seconds of a full fade between alpha 1 and 0; above 0
  bool fadeInOnStart = false;
  bool fadeOutOnStart = false;          // with both set only the fade-out runs
  bool logInitialFadeSequence = false;  // the next fade-in starts from alpha 0 (set by the start fade-in)
  std::vector<engine::Color> colors;    // each renderer's colour when the first fade began

  void OnStart() override;

  // Stop the fade in progress and fade from the current largest alpha (seconds above 0).
  void FadeIn();
  void FadeIn(float newFadeTime);
  void FadeOut();
  void FadeOut(float newFadeTime);
  // The largest material alpha among the renderers under the object; 0 when there is none.
  float MaxAlpha() const;

 private:
  engine::Sequence StartFade();
  // Fading out when fadingOutTime is below 0; one step per frame tick.
  engine::Sequence FadeSequence(float fadingOutTime);
  std::vector<engine::Drawable*> Renderers() const;
};

}  // namespace moxel
