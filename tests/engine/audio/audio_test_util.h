// Clips and measurements shared by the audio tests.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::testing {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
// Clips store 16-bit samples: a level read back off the mix is within a step of what was asked.
constexpr float kStep = 1.f / AudioClip::kFullScale;

// A constant level: sums of layered clips read straight off the output.
inline std::shared_ptr<AudioClip> LevelClip(const std::string& name, float level, float seconds,
                                            int rate = kRate) {
  return AudioClip::Make(name, std::vector<float>(static_cast<size_t>(std::lround(seconds * rate)), level),
                         rate);
}

inline std::shared_ptr<AudioClip> SineClip(const std::string& name, float hz, float amplitude, float seconds,
                                           int rate = kRate) {
  std::vector<float> s(static_cast<size_t>(std::lround(seconds * rate)));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * static_cast<float>(std::sin(2 * kPi * hz * i / rate));
  return AudioClip::Make(name, std::move(s), rate);
}

inline double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

inline float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

// Upward zero crossings in [from, to): about the frequency times the window's seconds.
inline int RisingCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = std::max<size_t>(from, 1); i < to && i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++n;
  return n;
}

}  // namespace engine::testing
