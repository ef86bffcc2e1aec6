// Colours chosen for legibility: the contrast ratio of two colours (relative luminance, as in
// common accessibility guidance: 4.5 for text, 3 for large numbers) and the colour that keeps a
// text readable on a background.
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace moxel::readable {

inline float Luminance(const engine::Color& c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

inline float Contrast(const engine::Color& a, const engine::Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::fmax(la, lb) + 0.05f) / (std::fmin(la, lb) + 0.05f);
}

// The colour darkened in small steps until it reaches the ratio against a light background.
inline engine::Color DarkenedFor(engine::Color c, const engine::Color& background, float ratio) {
  for (int i = 0; i < 40 && Contrast(c, background) < ratio; ++i) {
    c.r *= 0.92f;
    c.g *= 0.92f;
    c.b *= 0.92f;
  }
  return c;
}

// White or a deep ink for a label on a coloured face, whichever reads better.
inline engine::Color LabelOn(const engine::Color& face) {
  const engine::Color ink = engine::Color::Hex(0x2A2040);
  return Contrast(engine::Color::White(), face) >= Contrast(ink, face) ? engine::Color::White() : ink;
}

}  // namespace moxel::readable
