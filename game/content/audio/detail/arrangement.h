// Arrangement: a timeline in beats where music is written as lines, chords and percussion
// patterns, polyphonic, for one loop or one piece. Notes are collected first; each distinct
// (voice, pitch) is then rendered once, held as long as its longest note, and every note mixes
// a cut of it with its own release, so repeated notes cost almost nothing.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"
#include "game/content/audio/detail/sound_tools.h"

namespace moxel::audio_detail {

// How one instrument sounds.
struct VoiceDef {
  engine::Wave wave = engine::Wave::Sine;  // Sine or Triangle
  float amplitude = 0.5f;                  // peak gain of a full-velocity note
  engine::Envelope envelope{.attack = 0.01f, .decay = 0.1f, .sustain = 0.7f, .release = 0.15f};
  float ring = 0;       // seconds of exponential fade while held, 0 = none (bells, plucks: 0.2-1)
  float legato = 0.9f;  // fraction of each note's beats held before its release (above 1: rings on)
  float lowPass = 0;    // Hz of a gentle low-pass on each note, 0 = none (typically 1500-4000)
  float overtone = 0;   // frequency ratio of a second partial (2 = octave, 3 = twelfth), 0 = none
  float overtoneGain = 0.3f;
};

class Arrangement {
 public:
  // `beats` beats at `tempo` bpm. loop: the length is exactly the beats and what rings past the
  // end sounds again over the start; else the piece grows to hold its last tails.
  Arrangement(const engine::Synth& synth, float tempo, float beats, bool loop);

  // Registers an instrument; the returned number names it in Line and Chord.
  int AddVoice(const VoiceDef& voice);
  // Notes one after another from atBeat (rests: midi below 0), each note's velocity × velocity.
  void Line(int voice, const std::vector<engine::Note>& notes, float atBeat = 0, float velocity = 1);
  // Notes by name ("C4", "Eb5") sounding together from atBeat for `beats` beats.
  void Chord(int voice, const std::vector<const char*>& names, float atBeat, float beats, float velocity = 1);
  // sound at each step of pattern from atBeat, one step every stepBeats: 'x' full gain, 'o' half
  // gain, '.' nothing; spaces and '|' are ignored, so bars can be marked: "x.o. x.o. | ...".
  void Pattern(const Samples& sound, std::string_view pattern, float stepBeats, float atBeat, float gain);
  // sound at atBeat, × gain.
  void Place(const Samples& sound, float atBeat, float gain);

  float BeatSeconds() const { return beatSeconds_; }
  int SampleRate() const { return synth_.SampleRate(); }
  // Renders the notes into the finished mix; the arrangement is empty afterwards.
  Samples Take();

 private:
  struct NoteEvent {
    int voice;
    int midi;
    size_t offset;  // samples from the start
    size_t held;    // samples before the release
    float gain;
  };
  void AddNote(int voice, int midi, float atBeat, float heldSeconds, float gain);
  // Renders one note of a voice into out (its memory reused).
  void RenderNote(int voice, int midi, float heldSeconds, Samples& out) const;
  void MixNote(const Samples& sound, const NoteEvent& note);
  void Add(const Samples& sound, size_t offset, float gain);
  size_t SampleAt(float beat) const;

  const engine::Synth& synth_;
  float beatSeconds_;
  bool loop_;
  Samples mix_;
  std::vector<VoiceDef> voices_;
  std::vector<NoteEvent> notes_;
};

}  // namespace moxel::audio_detail
