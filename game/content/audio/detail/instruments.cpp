// Helpers every recipe shares, and the music's soft percussion.
#include <cassert>

#include "game/content/audio/detail/recipes.h"

namespace moxel::audio_detail {

using engine::Envelope;
using engine::Sweep;
using engine::ToneDef;
using engine::Wave;

// The name has to parse: NoteNumber answers a bad one with a negative number, which the assert
// stops in builds that keep asserts.
float Hz(const char* note) {
  const int midi = engine::NoteNumber(note);
  assert(midi >= 0 && "Hz: not a note name");
  return engine::NoteFrequency(midi);
}

// Frequency stays at its default because the source is noise; the callers colour the result with
// their own filters. Each drum below passes its own fixed seed (7, 11, 13, 17).
Samples Noise(const engine::Synth& synth, float seconds, const Envelope& env, uint32_t seed,
              float amplitude) {
  return synth.Tone(
      {.wave = Wave::Noise, .seconds = seconds, .amplitude = amplitude, .envelope = env, .seed = seed});
}

// The envelope holds level (no decay, sustain 1) until its release, which leaves the dying away to
// ring. An overtone of zero or less gives the fundamental alone.
Samples Ping(const engine::Synth& synth, float hz, float ring, float amplitude, float overtone,
             float overtoneGain) {
  const int rate = synth.SampleRate();
  // Length and release both follow ring: a ring of 0.2 gives 0.7 s, with a release of 0.21 s.
  const float seconds = ring * 3.5f;
  SteadyToneDef tone{.hz = hz,
                     .seconds = seconds,
                     .amplitude = amplitude,
                     .envelope = {.attack = 0.002f, .decay = 0, .sustain = 1, .release = seconds * 0.3f},
                     .ring = ring};
  Samples s = SteadyTone(tone, rate);
  if (overtone > 0) {
    // Upper partials of struck things die first.
    tone.hz = hz * overtone;
    tone.amplitude = amplitude * overtoneGain;
    tone.ring = ring * 0.4f;
    // Reads the ring already shortened above, so for a ring of 0.2 the partial lasts 0.28 s and
    // ends well inside the 0.7 s fundamental it is added to.
    tone.seconds = tone.ring * 3.5f;
    tone.envelope.release = tone.seconds * 0.3f;
    AddSteadyTone(tone, rate, s);
  }
  return s;
}

Samples Kick(const engine::Synth& synth) {
  return synth.Tone({.wave = Wave::Sine,
                     .frequency = 150,
                     .endFrequency = 48,
                     .seconds = 0.22f,
                     .amplitude = 1,
                     .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.4f, .release = 0.12f}});
}

Samples Tick(const engine::Synth& synth) {
  Samples s = Noise(synth, 0.04f, {.attack = 0.001f, .decay = 0.01f, .sustain = 0.3f, .release = 0.025f}, 7);
  HighPass(s, 6500, synth.SampleRate());
  return s;
}

Samples Snare(const engine::Synth& synth) {
  const int rate = synth.SampleRate();
  Samples s = Noise(synth, 0.16f, {.attack = 0.002f, .decay = 0.04f, .sustain = 0.3f, .release = 0.1f}, 11);
  // Only the noise is filtered. The drum body is mixed in afterwards, since its 190 to 160 Hz
  // glide lies far below this 900 Hz cut.
  HighPass(s, 900, rate);
  synth.LowPass(s, 5000);
  const Samples body =
      synth.Tone({.wave = Wave::Triangle,
                  .frequency = 190,
                  .endFrequency = 160,
                  .seconds = 0.08f,
                  .amplitude = 0.25f,
                  .envelope = {.attack = 0.001f, .decay = 0.03f, .sustain = 0.3f, .release = 0.04f}});
  synth.Mix(s, body);
  return s;
}

Samples Shaker(const engine::Synth& synth) {
  Samples s = Noise(synth, 0.07f, {.attack = 0.02f, .decay = 0.01f, .sustain = 0.8f, .release = 0.04f}, 13);
  // Equal start and end frequencies keep the band still at 5000 Hz.
  SweptBandPass(s, 5000, 5000, 0.8f, synth.SampleRate());
  return s;
}

Samples Bubble(const engine::Synth& synth) {
  Samples s = synth.Tone({.wave = Wave::Sine,
                          .frequency = 380,
                          .endFrequency = 1100,
                          .seconds = 0.07f,
                          .amplitude = 0.8f,
                          .envelope = {.attack = 0.004f, .decay = 0.02f, .sustain = 0.6f, .release = 0.03f}});
  Ring(s, 0.04f, synth.SampleRate());
  return s;
}

Samples Rumble(const engine::Synth& synth) {
  Samples s = Noise(synth, 2.f, {.attack = 0.5f, .decay = 0.3f, .sustain = 0.7f, .release = 1.1f}, 17);
  // The cutoff sinks from 260 to 120 Hz, so the noise darkens as it fades.
  SweptLowPass(s, 260, 120, synth.SampleRate());
  return s;
}

}  // namespace moxel::audio_detail
