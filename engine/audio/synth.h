// Synth: makes clips from short recipes instead of recorded files. Oscillators, ADSR envelopes,
// frequency sweeps, vibrato, layering, note sequences, a soft low-pass and peak normalisation.
// Everything is deterministic: noise comes from its own seeded generator.
//
//   Synth synth;                                   // 44100 Hz
//   auto tap = synth.Tone({.wave = Wave::Triangle, .frequency = 660, .endFrequency = 990, .seconds = 0.12f});
//   auto jingle = synth.Melody({.notes = {{"C5", 0.5f}, {"E5", 0.5f}, {"G5", 1}}, .tempo = 140});
//   synth.Normalize(jingle, 0.8f);
//   auto clip = synth.Clip("yay", std::move(jingle));
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class Sweep { Linear, Exponential };

// Attack, decay and release in seconds; sustain is the level (0..1) held while the note is down.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.1f;

  // Level 0..1 at t seconds into a note held for `held` seconds (the release starts there).
  float Level(float t, float held) const;
};

struct ToneDef {
  Wave wave = Wave::Sine;
  float frequency = 440;   // Hz at the start (ignored by noise)
  float endFrequency = 0;  // Hz at the end; 0 = no sweep
  Sweep sweep = Sweep::Exponential;
  float seconds = 0.25f;   // whole length, release included
  float amplitude = 0.5f;  // peak gain, 0..1
  Envelope envelope{};
  float vibratoRate = 0;   // Hz, typically 5
  float vibratoDepth = 0;  // semitones, typically 0.2
  float duty = 0.5f;       // square: fraction of the period spent high
  uint32_t seed = 1;       // noise generator seed
};

// A note by MIDI number (60 = C4, 69 = A4 = 440 Hz) or by name ("C4", "F#3", "Bb5"; "R" is a
// rest), lasting `beats` beats.
struct Note {
  int midi = -1;  // below 0: a rest
  float beats = 1;
  float velocity = 1;  // gain 0..1 on top of the melody amplitude

  Note() = default;
  Note(int midiNumber, float beatCount, float vel = 1) : midi(midiNumber), beats(beatCount), velocity(vel) {}
  Note(const char* name, float beatCount, float vel = 1);
};

struct MelodyDef {
  std::vector<Note> notes{};
  float tempo = 120;  // beats per minute
  Wave wave = Wave::Sine;
  float amplitude = 0.5f;  // peak gain of a full-velocity note
  Envelope envelope{};     // per note; the release rings past the note into the next
  float legato = 0.9f;     // fraction of each note held down before its release
  float vibratoRate = 0;   // Hz
  float vibratoDepth = 0;  // semitones
  bool loopable = false;   // exactly the notes' length, release tails wrapped to the start (music loops)
};

// MIDI number of a note name ("A4" -> 69); -1 for "R" (a rest) and for names that are not notes.
int NoteNumber(std::string_view name);
// Hz of a MIDI note (equal temperament, A4 = 440 Hz).
float NoteFrequency(int midi);

class Synth {
 public:
  // sampleRate: Hz of everything this synth makes, typically 44100.
  explicit Synth(int sampleRate = 44100);
  int SampleRate() const { return sampleRate_; }

  std::vector<float> Tone(const ToneDef& def) const;
  std::vector<float> Melody(const MelodyDef& def) const;
  std::vector<float> Silence(float seconds) const;

  // Layers add × gain into `into`, starting atSeconds in; `into` grows to fit.
  void Mix(std::vector<float>& into, const std::vector<float>& add, float atSeconds = 0,
           float gain = 1) const;
  // A gentle low-pass (two one-pole stages, 12 dB per octave) at cutoffHz, typically 2000-6000.
  void LowPass(std::vector<float>& samples, float cutoffHz) const;
  // Scales so the largest magnitude is `peak` (0..1, typically 0.8); silence stays silent.
  static void Normalize(std::vector<float>& samples, float peak = 0.8f);
  // Wraps the samples as a clip at this synth's rate.
  std::shared_ptr<AudioClip> Clip(std::string name, std::vector<float> samples) const;

 private:
  // Renders one note or tone: `seconds` long, held for `held`, frequency f0 -> f1.
  std::vector<float> Render(Wave wave, float f0, float f1, Sweep sweep, float seconds, float held,
                            float amplitude, const Envelope& env, float vibratoRate, float vibratoDepth,
                            float duty, uint32_t seed) const;
  int sampleRate_;
};

}  // namespace engine
