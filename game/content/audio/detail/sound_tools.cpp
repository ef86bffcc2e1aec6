#include "game/content/audio/detail/sound_tools.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace moxel::audio_detail {

namespace {

constexpr double kPi = 3.141592653589793;
// Filter coefficients follow a sweep in steps this many samples apart: smooth to the ear and
// far cheaper than a pow and a sin on every sample.
constexpr size_t kSweepBlock = 16;

// One period of sine in kTableSize steps (plus the first again, for interpolation).
constexpr int kTableBits = 12;
constexpr uint32_t kTableSize = 1u << kTableBits;
constexpr int kTableShift = 32 - kTableBits;
constexpr uint32_t kTableFracMask = (1u << kTableShift) - 1;
constexpr float kTableFracScale = 1.f / static_cast<float>(1u << kTableShift);

const float* SineTable() {
  static const std::vector<float> table = [] {
    std::vector<float> t(kTableSize + 1);
    for (uint32_t i = 0; i <= kTableSize; ++i)
      t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kTableSize));
    return t;
  }();
  return table.data();
}

double GlideAt(double from, double to, double u) {
  return from * std::pow(to / from, u);
}

}  // namespace

void AddSteadyTone(const SteadyToneDef& def, int rate, Samples& into) {
  assert((def.wave == engine::Wave::Sine || def.wave == engine::Wave::Triangle) &&
         "SteadyTone: sine or triangle only");
  const size_t n = static_cast<size_t>(std::lround(std::max(def.seconds, 0.f) * rate));
  if (n == 0) return;
  if (into.size() < n) into.resize(n, 0.f);
  // Squeezed like the Synth's envelopes when the sound is shorter than attack plus release.
  engine::Envelope e = def.envelope;
  if (e.attack + e.release > def.seconds && e.attack + e.release > 0) {
    const float k = def.seconds / (e.attack + e.release);
    e.attack *= k;
    e.decay *= k;
    e.release *= k;
  }
  const double held = std::max(static_cast<double>(def.seconds) - e.release, 0.0);
  const double heldLevel = e.Level(static_cast<float>(held), static_cast<float>(held));
  // The envelope clock is stretched by one sample so the last sample lands on its end, as in
  // the Synth. Each stage of the envelope is a straight line in the sample index.
  const double envStep = n > 1 ? static_cast<double>(def.seconds) / static_cast<double>(n - 1) : 1.0;
  auto firstAt = [&](double t) {
    return std::min(n, static_cast<size_t>(std::max(std::ceil(t / envStep - 1e-9), 0.0)));
  };
  const size_t releaseStart = std::min(n, static_cast<size_t>(std::floor(held / envStep + 1e-9)) + 1);
  const size_t decayStart = std::min(firstAt(e.attack), releaseStart);
  const size_t sustainStart = std::min(firstAt(static_cast<double>(e.attack) + e.decay), releaseStart);
  // Each stage's level is a straight line in the sample index: level = start + slope × i.
  struct Stage {
    size_t end;
    float start, slope;
  };
  const double decaySlope = e.decay > 0 ? (e.sustain - 1.0) / e.decay : 0.0;
  const double releaseSlope = e.release > 0 ? -heldLevel / e.release : 0.0;
  const Stage stages[4] = {
      {decayStart, 0, static_cast<float>((e.attack > 0 ? 1.0 / e.attack : 0.0) * envStep)},
      {sustainStart, static_cast<float>(1.0 - decaySlope * e.attack),
       static_cast<float>(decaySlope * envStep)},
      {releaseStart, e.sustain, 0},
      {e.release > 0 ? n : releaseStart, static_cast<float>(heldLevel - releaseSlope * held),
       static_cast<float>(releaseSlope * envStep)},
  };

  // Block by block: the wave from a 32-bit phase that wraps by itself (the sine from a table, the
  // triangle from the phase, rising from 0 like the Synth's); the ring's fade as one exp a block
  // times a table of powers; then the envelope stage by stage.
  constexpr size_t kBlock = 64;
  const uint32_t step =
      static_cast<uint32_t>(std::llround(static_cast<double>(def.hz) / rate * 4294967296.0));
  const bool sine = def.wave == engine::Wave::Sine;
  const float* table = SineTable();
  const double perSample = def.ring > 0 ? -1.0 / (static_cast<double>(def.ring) * rate) : 0.0;
  float powers[kBlock];
  for (size_t j = 0; j < kBlock; ++j)
    powers[j] = static_cast<float>(std::exp(perSample * static_cast<double>(j)));
  float wave[kBlock];
  float* out = into.data();
  uint32_t phase = 0;
  size_t stage = 0;
  for (size_t b0 = 0; b0 < n; b0 += kBlock) {
    const size_t len = std::min(kBlock, n - b0);
    if (sine) {
      for (size_t j = 0; j < len; ++j, phase += step) {
        const uint32_t index = phase >> kTableShift;
        const float frac = static_cast<float>(phase & kTableFracMask) * kTableFracScale;
        wave[j] = table[index] + frac * (table[index + 1] - table[index]);
      }
    } else {
      for (size_t j = 0; j < len; ++j, phase += step) {
        const float p = static_cast<float>(phase + 0x40000000u) * (1.f / 4294967296.f);
        wave[j] = 1.f - 4.f * std::abs(p - 0.5f);
      }
    }
    const float gain = def.amplitude * static_cast<float>(std::exp(perSample * static_cast<double>(b0)));
    for (size_t j = 0; j < len;) {
      while (stage < 4 && stages[stage].end <= b0 + j) ++stage;
      if (stage == 4) break;
      const Stage& st = stages[stage];
      const size_t stop = std::min(len, st.end - b0);
      // Plain float arithmetic on 32-bit counters, so the compiler can vectorise it.
      const float base = st.start + st.slope * static_cast<float>(b0);
      float* dst = out + b0;
      for (int k = static_cast<int>(j); k < static_cast<int>(stop); ++k) {
        float level = base + st.slope * static_cast<float>(k);
        level = level > 0.f ? level : 0.f;
        dst[k] += gain * level * powers[k] * wave[k];
      }
      j = stop;
    }
  }
}

Samples SteadyTone(const SteadyToneDef& def, int rate) {
  Samples out;
  AddSteadyTone(def, rate, out);
  return out;
}

void MixWrapped(Samples& into, const Samples& add, size_t offset, float gain) {
  assert(!into.empty() && "MixWrapped: nothing to mix into");
  const size_t n = into.size();
  size_t at = offset % n;
  size_t i = 0;
  while (i < add.size()) {
    const size_t run = std::min(add.size() - i, n - at);
    for (size_t k = 0; k < run; ++k) into[at + k] += gain * add[i + k];
    i += run;
    at = 0;
  }
}

void Ring(Samples& s, float seconds, int rate) {
  assert(seconds > 0 && "Ring: the fade time must be positive");
  const double k = std::exp(-1.0 / (static_cast<double>(seconds) * rate));
  double g = 1;
  for (float& v : s) {
    v = static_cast<float>(v * g);
    g *= k;
  }
}

void LowPass(Samples& s, float cutoffHz, int rate) {
  const float a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / rate));
  const float b = 1.f - a;
  float y1 = 0, y2 = 0;
  for (float& x : s) {
    y1 = b * y1 + a * x;
    y2 = b * y2 + a * y1;
    x = y2;
  }
}

void HighPass(Samples& s, float cutoffHz, int rate) {
  const float a = static_cast<float>(std::exp(-2.0 * kPi * cutoffHz / rate));
  float low = 0;
  for (float& v : s) {
    low = v + a * (low - v);
    v -= low;
  }
}

void SweptBandPass(Samples& s, float fromHz, float toHz, float q, int rate) {
  // A state-variable filter stays stable only well below the sample rate.
  const double top = rate / 6.0;
  const size_t n = s.size();
  float low = 0, band = 0, f = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i % kSweepBlock == 0) {
      const double hz = std::min(GlideAt(fromHz, toHz, n > 1 ? static_cast<double>(i) / (n - 1) : 0.0), top);
      f = static_cast<float>(2.0 * std::sin(kPi * hz / rate));
    }
    low += f * band;
    const float high = s[i] - low - q * band;
    band += f * high;
    s[i] = band;
  }
}

void SweptLowPass(Samples& s, float fromHz, float toHz, int rate) {
  const size_t n = s.size();
  float y1 = 0, y2 = 0, a = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i % kSweepBlock == 0) {
      const double hz = GlideAt(fromHz, toHz, n > 1 ? static_cast<double>(i) / (n - 1) : 0.0);
      a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz / rate));
    }
    y1 += a * (s[i] - y1);
    y2 += a * (y1 - y2);
    s[i] = y2;
  }
}

void Echo(Samples& s, float delaySeconds, float feedback, int repeats, int rate, bool wrap) {
  const size_t delay = static_cast<size_t>(std::lround(delaySeconds * rate));
  if (delay == 0 || repeats <= 0 || s.empty()) return;
  const Samples dry = s;
  if (!wrap) s.resize(dry.size() + delay * static_cast<size_t>(repeats), 0.f);
  float gain = 1;
  for (int r = 1; r <= repeats; ++r) {
    gain *= feedback;
    if (wrap) {
      MixWrapped(s, dry, delay * static_cast<size_t>(r), gain);
    } else {
      const size_t at = delay * static_cast<size_t>(r);
      for (size_t i = 0; i < dry.size(); ++i) s[at + i] += gain * dry[i];
    }
  }
}

void FadeOut(Samples& s, float seconds, int rate) {
  const size_t n = std::min(s.size(), static_cast<size_t>(std::lround(seconds * rate)));
  const size_t start = s.size() - n;
  for (size_t i = 0; i < n; ++i) s[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
}

void Tremolo(Samples& s, float rateHz, float depth, int rate) {
  // The cosine from the sine table, a quarter period ahead.
  const float* table = SineTable();
  const uint32_t step =
      static_cast<uint32_t>(std::llround(static_cast<double>(rateHz) / rate * 4294967296.0));
  uint32_t phase = 0x40000000u;
  for (float& v : s) {
    const float c = table[phase >> kTableShift];
    v *= 1.f - depth * (0.5f + 0.5f * c);
    phase += step;
  }
}

}  // namespace moxel::audio_detail
