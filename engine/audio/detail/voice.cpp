#include "engine/audio/detail/voice.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::detail {

namespace {
// Wraps or ends a position that ran past the clip; false when the voice is over.
bool Settle(double& pos, double length, bool loop) {
  if (pos < length) return true;
  if (!loop) {
    pos = length;
    return false;
  }
  pos = std::fmod(pos, length);
  return true;
}
}  // namespace

bool MixVoice(Voice& voice, double step, float gain, bool loop, float* out, int count) {
  const std::vector<int16_t>& s = voice.clip->pcm();
  const size_t n = s.size();
  if (n == 0) return false;
  const double length = static_cast<double>(n);
  double pos = voice.position;

  if (gain == 0.f) {
    pos += step * count;
    const bool alive = Settle(pos, length, loop);
    voice.position = pos;
    return alive;
  }
  if (!out) {
    // Sample by sample, as the mix below moves, so both end a clip at the same sample.
    for (int i = 0; i < count; ++i) {
      if (!Settle(pos, length, loop)) {
        voice.position = pos;
        return false;
      }
      pos += step;
    }
    const bool alive = Settle(pos, length, loop);
    voice.position = pos;
    return alive;
  }

  // The stored full scale folded into the gain: one multiply a sample.
  const float g = gain * (1.f / AudioClip::kFullScale);
  for (int i = 0; i < count; ++i) {
    if (!Settle(pos, length, loop)) {
      voice.position = pos;
      return false;
    }
    const size_t i0 = static_cast<size_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(i0));
    const float a = s[i0];
    // Past the last sample a loop blends into its start, a one-off into silence.
    const float b = i0 + 1 < n ? s[i0 + 1] : (loop ? s[0] : 0.f);
    out[i] += g * (a + (b - a) * frac);
    pos += step;
  }
  const bool alive = Settle(pos, length, loop);
  voice.position = pos;
  return alive;
}

}  // namespace engine::detail
