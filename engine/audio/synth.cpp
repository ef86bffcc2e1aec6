/*
 * Builds mono float buffers from recipes. Tone and Melody both come down to Render, which
 * multiplies an oscillator or noise value by an envelope level for each sample; Melody then layers
 * its notes with Mix. Envelopes go through Fit first, so that attack and release have room in the
 * length being rendered. The sample rate is the only state a Synth holds, and each Render starts
 * its own noise generator from a seed, so calls do not affect one another. Samples are not clamped
 * here: layered notes can go past 1 until Normalize scales them.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Small, fast and the same on every platform: noise must repeat exactly from its seed.
class NoiseSource {
 public:
  // The shifts and xors in Next turn a state of 0 into 0 again, so a zero seed is replaced by a
  // fixed nonzero one.
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state to -1..1; rounding to float can bring the top value to exactly 1.
    return static_cast<float>(state_ / 4294967296.0 * 2.0 - 1.0);
  }

 private:
  uint32_t state_;
};

// One period of each wave over phase 0..1 (kept in [0, 1) by the caller), all starting at 0 and rising
// (square excepted).
float Oscillate(Wave wave, double phase, float duty) {
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case Wave::Triangle: {
      // Shifted a quarter period so the wave starts at 0: phase 0 gives p = 0.25 and 1 - 4 * 0.25
      // = 0, phase 0.25 gives p = 0.5 and the peak of 1.
      const double p = phase < 0.75 ? phase + 0.25 : phase - 0.75;
      return static_cast<float>(1.0 - 4.0 * std::abs(p - 0.5));
    }
    case Wave::Square:
      return phase < duty ? 1.f : -1.f;
    case Wave::Saw: {
      // Shifted half a period: phase 0 gives p = 0.5 and level 0, then the wave climbs towards 1
      // and drops to -1 at phase 0.5.
      const double p = phase < 0.5 ? phase + 0.5 : phase - 0.5;
      return static_cast<float>(2.0 * p - 1.0);
    }
    case Wave::Noise:
      // Noise has no phase; Render draws it from NoiseSource instead of calling this.
      break;
  }
  return 0.f;
}

// The envelope squeezed to fit a sound shorter than its attack plus release, so it still sounds.
Envelope Fit(const Envelope& env, float seconds) {
  Envelope e = env;
  const float need = e.attack + e.release;
  if (need > seconds && need > 0) {
    // Decay shrinks by the same factor although it is not part of need. Attack 0.1 and release 0.3
    // in 0.2 seconds give k = 0.5, so 0.05 and 0.15.
    const float k = seconds / need;
    e.attack *= k;
    e.decay *= k;
    e.release *= k;
  }
  return e;
}

}  // namespace

// The release fades from whatever level the note had reached at held, so a note let go in
// mid-attack falls from there without a jump.
float Envelope::Level(float t, float held) const {
  if (t < 0) return 0;
  auto whileHeld = [this](float x) {
    // x is not negative here, so an attack or decay of 0 fails its strict comparison and is never
    // used as a divisor.
    if (x < attack) return x / attack;
    x -= attack;
    if (x < decay) return 1.f + (sustain - 1.f) * (x / decay);
    return sustain;
  };
  if (t <= held) return whileHeld(t);
  if (release <= 0) return 0;
  const float r = (t - held) / release;
  // The tolerance lets a sound's last sample land on true silence despite float rounding.
  return r >= 1.f - 1e-5f ? 0.f : whileHeld(held) * (1.f - r);
}

Note::Note(const char* name, float beatCount, float vel)
    : midi(NoteNumber(name)), beats(beatCount), velocity(vel) {
  // NoteNumber returns -1 for rests and bad names alike, so the first letter tells them apart.
  // With asserts compiled out, a bad name plays as a rest.
  assert((midi >= 0 || name[0] == 'R' || name[0] == 'r') && "Note: not a note name (use C4, F#3, Bb5 or R)");
}

int NoteNumber(std::string_view name) {
  if (name == "R" || name == "r") return -1;
  if (name.empty()) return -1;
  // Semitones above C, because octave numbers change at C and not at A.
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const int letter = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
  if (letter < 0 || letter > 6) return -1;
  int semitone = kSemitone[letter];
  size_t i = 1;
  // Accidentals add up, so "C##4" is D4. The first letter is already consumed, which keeps the
  // note B apart from a flat sign.
  for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) semitone += name[i] == '#' ? 1 : -1;
  if (i == name.size()) return -1;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  if (i == name.size()) return -1;
  int octave = 0;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    octave = octave * 10 + (name[i] - '0');
    // Stops a long run of digits before it can overflow the int.
    if (octave > 10) return -1;
  }
  // C-1 is number 0, hence the + 1: F#3 is (3 + 1) * 12 + 6 = 54. Cb4 gives 59, the same as B3.
  const int midi = ((negative ? -octave : octave) + 1) * 12 + semitone;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

float NoteFrequency(int midi) {
  // Twelve semitones double the frequency: 81 gives 880 Hz.
  return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

Synth::Synth(int sampleRate) : sampleRate_(sampleRate) {
  assert(sampleRate > 0 && "Synth: the sample rate must be positive");
}

std::vector<float> Synth::Render(Wave wave, float f0, float f1, Sweep sweep, float seconds, float held,
                                 float amplitude, const Envelope& env, float vibratoRate, float vibratoDepth,
                                 float duty, uint32_t seed) const {
  const int n = static_cast<int>(std::lround(std::max(seconds, 0.f) * sampleRate_));
  std::vector<float> out(static_cast<size_t>(n), 0.f);
  if (n == 0) return out;
  NoiseSource noise(seed);
  // A ratio needs both ends above 0; otherwise an exponential sweep falls back to linear.
  const bool exponential = sweep == Sweep::Exponential && f0 > 0 && f1 > 0;
  // The envelope clock is stretched by one sample so the last sample lands exactly on its end.
  const double envStep = n > 1 ? static_cast<double>(seconds) / (n - 1) : 0.0;
  // Sweeps step the frequency sample by sample: a ratio for exponential, an increment for linear.
  const double span = n > 1 ? n - 1 : 1;
  // Spread over n - 1 steps so the last sample gets f1: 440 to 880 in three samples has a ratio of
  // about 1.414, giving 440, 622.25 and 880.
  const double ratio = exponential ? std::pow(static_cast<double>(f1) / f0, 1.0 / span) : 1.0;
  const double increment = exponential ? 0.0 : (static_cast<double>(f1) - f0) / span;
  double sweepF = f0;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    double f = sweepF;
    sweepF = exponential ? sweepF * ratio : sweepF + increment;
    // Vibrato bends only the copy in f, so it does not build up in sweepF.
    if (vibratoDepth != 0 && vibratoRate > 0)
      f *= std::exp2(vibratoDepth / 12.0 * std::sin(kTwoPi * vibratoRate * t));
    const float v = wave == Wave::Noise ? noise.Next() : Oscillate(wave, phase, duty);
    out[static_cast<size_t>(i)] = amplitude * env.Level(static_cast<float>(i * envStep), held) * v;
    // Phase is accumulated rather than computed from t, so the wave stays continuous while the
    // frequency changes.
    phase += f / sampleRate_;
    // Restores the [0, 1) range Oscillate relies on; floor also covers a step of more than one
    // period.
    if (phase >= 1) phase -= std::floor(phase);
  }
  return out;
}

std::vector<float> Synth::Tone(const ToneDef& def) const {
  const Envelope env = Fit(def.envelope, def.seconds);
  const float f1 = def.endFrequency > 0 ? def.endFrequency : def.frequency;
  // The release lies inside the tone's length: 0.25 seconds with a 0.1 release is held for 0.15.
  return Render(def.wave, def.frequency, f1, def.sweep, def.seconds, std::max(def.seconds - env.release, 0.f),
                def.amplitude, env, def.vibratoRate, def.vibratoDepth, def.duty, def.seed);
}

std::vector<float> Synth::Melody(const MelodyDef& def) const {
  assert(def.tempo > 0 && "Melody: the tempo must be positive");
  const float beat = 60.f / def.tempo;
  std::vector<float> out;
  float at = 0;
  // Each sounding note takes the next seed, so noise notes differ within a melody yet the melody
  // renders the same every time.
  uint32_t seed = 1;
  for (const Note& note : def.notes) {
    const float length = std::max(note.beats, 0.f) * beat;
    if (note.midi >= 0 && length > 0) {
      const float held = length * std::clamp(def.legato, 0.f, 1.f);
      // The full release is added to the room, so the envelope shrinks only when the attack is
      // longer than held. At tempo 120 and legato 0.9, a one-beat note is held 0.45 seconds and a
      // 0.1 release ends 0.05 seconds into the next note.
      const Envelope env = Fit(def.envelope, held + def.envelope.release);
      const float f = NoteFrequency(note.midi);
      Mix(out,
          Render(def.wave, f, f, Sweep::Linear, held + env.release, held, def.amplitude * note.velocity, env,
                 def.vibratoRate, def.vibratoDepth, 0.5f, seed++),
          at);
    }
    // Rests and zero-length notes skip the rendering but still pass through here, which keeps
    // later notes in time.
    at += length;
  }
  const size_t length = static_cast<size_t>(std::lround(at * sampleRate_));
  if (def.loopable && length > 0) {
    // What rings past the last beat sounds again over the start when the clip loops.
    for (size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
    out.resize(length);
  }
  // Rests at the end still count.
  if (out.size() < length) out.resize(length, 0.f);
  return out;
}

std::vector<float> Synth::Silence(float seconds) const {
  return std::vector<float>(static_cast<size_t>(std::lround(std::max(seconds, 0.f) * sampleRate_)), 0.f);
}

void Synth::Mix(std::vector<float>& into, const std::vector<float>& add, float atSeconds, float gain) const {
  const size_t offset = static_cast<size_t>(std::lround(std::max(atSeconds, 0.f) * sampleRate_));
  // The buffer only grows, so mixing something short into a longer buffer keeps the rest.
  if (into.size() < offset + add.size()) into.resize(offset + add.size(), 0.f);
  for (size_t i = 0; i < add.size(); ++i) into[offset + i] += gain * add[i];
}

void Synth::LowPass(std::vector<float>& samples, float cutoffHz) const {
  assert(cutoffHz > 0 && "LowPass: the cutoff must be positive");
  // The share of the distance to the input that y covers per sample, nearer 1 for a higher cutoff:
  // 4000 Hz at 44100 gives about 0.43.
  const float a = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate_));
  for (int pass = 0; pass < 2; ++pass) {
    // Each pass starts from silence, so a buffer that begins loud is eased in.
    float y = 0;
    for (float& x : samples) {
      y += a * (x - y);
      x = y;
    }
  }
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
  float top = 0;
  for (float v : samples) top = std::max(top, std::abs(v));
  // Avoids dividing by 0 for silent or empty buffers.
  if (top <= 0) return;
  const float k = peak / top;
  for (float& v : samples) v *= k;
}

std::shared_ptr<AudioClip> Synth::Clip(std::string name, std::vector<float> samples) const {
  return AudioClip::Make(std::move(name), std::move(samples), sampleRate_);
}

}  // namespace engine
