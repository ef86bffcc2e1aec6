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

// Whether count steps from pos add up without any rounding, so that one multiply lands exactly
// where the walk sample by sample would: both lie on a grid of 2^-32 samples and every partial sum
// stays below 2^21 samples, where a double still holds all of that grid's bits. Pitches are
// floats, so their steps are on the grid.
bool SumsExactly(double pos, double step, int count) {
  constexpr double kGrid = 4294967296.0;  // 2^32
  constexpr double kLimit = 2097152.0;    // 2^21
  const double p = pos * kGrid, s = step * kGrid;
  return pos >= 0 && step >= 0 && p == std::floor(p) && s == std::floor(s) && pos + step * count < kLimit;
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
    // Nobody hears it: a block that ends before the clip does moves in one step when that is
    // exact, else sample by sample as the mix below moves, so both end a clip at the same sample.
    if (SumsExactly(pos, step, count)) {
      const double end = pos + step * count;
      if (end < length) {
        voice.position = end;
        return true;
      }
    }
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
