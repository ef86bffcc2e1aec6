// One clip playing on a source, and the resampling mix of it into the output.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine::detail {

struct Voice {
  std::shared_ptr<AudioClip> clip;
  double position = 0;    // in clip samples (fractional while resampling)
  float volumeScale = 1;  // one-shots: scale on top of the source volume
};

// Adds count output samples of the voice, times gain, into out, moving step clip samples per output
// sample (linear interpolation). A gain of 0 or a null out only moves the position (out null: in
// exactly the steps a mix would take). Returns false once a
// non-looping voice has run past its last sample (or the clip is empty).
bool MixVoice(Voice& voice, double step, float gain, bool loop, float* out, int count);

}  // namespace engine::detail
