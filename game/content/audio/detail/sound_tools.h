// Small sample-buffer tools the clip recipes share: fast steady notes, mixing into loops,
// struck-note fades, filters for notes and noise, echoes and fades. All work on mono float
// samples at `rate` Hz.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/synth.h"

namespace moxel::audio_detail {

using Samples = std::vector<float>;

// A note at a steady pitch, shaped like a Synth tone (same envelope, same wave shapes).
struct SteadyToneDef {
  engine::Wave wave = engine::Wave::Sine;  // Sine or Triangle
  float hz = 440;
  float seconds = 0.25f;  // whole length, release included
  float amplitude = 0.5f;
  engine::Envelope envelope{};
  float ring = 0;  // time constant (s) of an exponential fade, as a struck note's; 0 = none
};
// Adds the tone into `into` from its start, growing it to fit. The fast path for music and
// chimes, which need many notes: a table lookup a sample instead of a sine call and a pow.
// Rendering into a reused buffer also spares fresh memory, which is slow to touch.
void AddSteadyTone(const SteadyToneDef& def, int rate, Samples& into);
Samples SteadyTone(const SteadyToneDef& def, int rate);

// Adds add × gain into `into` from sample `offset` on; what runs past the end wraps to the start,
// so a loop's ringing tails sound again over its beginning. `into` must not be empty.
void MixWrapped(Samples& into, const Samples& add, size_t offset, float gain);
// Multiplies by exp(-t / seconds): the natural fade of a struck or plucked sound (seconds > 0).
void Ring(Samples& s, float seconds, int rate);
// The Synth's gentle low-pass (two one-pole stages, 12 dB per octave) at cutoffHz in one pass,
// several times faster: for the many notes of the music.
void LowPass(Samples& s, float cutoffHz, int rate);
// One-pole high-pass at cutoffHz (typically 500-6000): thins noise into ticks and cracks.
void HighPass(Samples& s, float cutoffHz, int rate);
// Resonant band-pass whose centre glides exponentially from fromHz to toHz over the whole sound
// (typically 300 -> 4000 for a whoosh); q from 0.2 (sharp) to 1.5 (broad).
void SweptBandPass(Samples& s, float fromHz, float toHz, float q, int rate);
// Two-pole low-pass whose cutoff glides exponentially from fromHz to toHz over the sound.
void SweptLowPass(Samples& s, float fromHz, float toHz, int rate);
// Adds `repeats` delayed copies, each `feedback` times the one before (0..1). wrap: the copies
// past the end wrap to the start (loops); else the sound grows to hold them.
void Echo(Samples& s, float delaySeconds, float feedback, int repeats, int rate, bool wrap);
// Linear fade to 0 over the last `seconds`, so nothing ends on a click.
void FadeOut(Samples& s, float seconds, int rate);
// Amplitude wobble: gain 1 - depth × (0.5 + 0.5 cos(2π rateHz t)), depth 0..1.
void Tremolo(Samples& s, float rateHz, float depth, int rate);

}  // namespace moxel::audio_detail
