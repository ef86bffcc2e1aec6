/*
 * Gathers notes and ready-made sounds on a beat grid and mixes them into one buffer. Line and
 * Chord only queue notes through AddNote, while Pattern and Place mix their sound at once through
 * Add. Take renders the queued notes, mixes them in and hands the buffer over, so voices come
 * first, then notes, and Take last. A loop keeps its length and wraps tails to the start; any
 * other piece grows to hold them.
 */
#include "game/content/audio/detail/arrangement.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <tuple>
#include <utility>

namespace moxel::audio_detail {

namespace {
// A struck note is rendered until its fade is this many time constants deep (5%, -26 dB),
// then released: well below the notes that sound over it.
constexpr float kRingDepth = 3.f;
}  // namespace

Arrangement::Arrangement(const engine::Synth& synth, float tempo, float beats, bool loop)
    : synth_(synth), beatSeconds_(60.f / tempo), loop_(loop) {
  assert(tempo > 0 && beats > 0 && "Arrangement: tempo and length must be positive");
  // At tempo 120 a beat lasts 0.5 s, so 8 beats at 44100 Hz make 176400 samples.
  mix_.assign(SampleAt(beats), 0.f);
  // Room for the last tails without moving the whole piece.
  if (!loop_) mix_.reserve(mix_.size() + static_cast<size_t>(4 * synth.SampleRate()));
}

// The returned index stays valid, since voices are only ever appended.
int Arrangement::AddVoice(const VoiceDef& voice) {
  voices_.push_back(voice);
  return static_cast<int>(voices_.size()) - 1;
}

// A beat below 0 counts as 0. Each position is rounded from its beat, so sample rounding does not
// add up along a line.
size_t Arrangement::SampleAt(float beat) const {
  return static_cast<size_t>(
      std::lround(std::max(beat, 0.f) * beatSeconds_ * static_cast<float>(SampleRate())));
}

void Arrangement::AddNote(int voice, int midi, float atBeat, float heldSeconds, float gain) {
  assert(voice >= 0 && voice < static_cast<int>(voices_.size()) && "Arrangement: unknown voice");
  const size_t held = static_cast<size_t>(std::lround(heldSeconds * static_cast<float>(SampleRate())));
  // The gain is stored apart and applied in MixNote, which lets loud and soft notes of one pitch
  // share a render.
  notes_.push_back({voice, midi, SampleAt(atBeat), held, gain});
}

void Arrangement::RenderNote(int voice, int midi, float heldSeconds, Samples& out) const {
  const int rate = SampleRate();
  const VoiceDef& v = voices_[static_cast<size_t>(voice)];
  float seconds = heldSeconds + v.envelope.release;
  // Past its fade a struck note is silent: do not render the silence.
  if (v.ring > 0) seconds = std::min(seconds, v.ring * kRingDepth);
  out.assign(static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))), 0.f);
  const float hz = engine::NoteFrequency(midi);
  // Upper partials of struck things die first.
  const float upperRing = v.ring * 0.4f;
  // With ring 0.5 the overtone's time constant is 0.2 s, so it ends after 0.6 s at most, while the
  // base tone may last 1.5 s.
  const float upperSeconds = v.ring > 0 ? std::min(seconds, upperRing * kRingDepth) : seconds;
  AddSteadyTone({v.wave, hz, seconds, v.amplitude, v.envelope, v.ring}, rate, out);
  if (v.overtone > 0)
    AddSteadyTone(
        {v.wave, hz * v.overtone, upperSeconds, v.amplitude * v.overtoneGain, v.envelope, upperRing}, rate,
        out);
  // Filtered after both tones are in, so the low pass acts on their sum.
  if (v.lowPass > 0) LowPass(out, v.lowPass, rate);
}

void Arrangement::MixNote(const Samples& sound, const NoteEvent& note) {
  const VoiceDef& v = voices_[static_cast<size_t>(note.voice)];
  const size_t release =
      static_cast<size_t>(std::lround(v.envelope.release * static_cast<float>(SampleRate())));
  // The shared render can be longer than this note needs, or shorter when the voice rings out
  // early; the smaller length keeps the reads inside it.
  const size_t length = std::min(sound.size(), note.held + release);
  const size_t held = std::min(length, note.held);
  // Growing comes before n and the data pointer are taken, because a resize changes the size and
  // may move the samples.
  if (!loop_ && mix_.size() < note.offset + length) mix_.resize(note.offset + length, 0.f);
  const size_t n = mix_.size();
  const float fall = release > 0 ? note.gain / static_cast<float>(release) : 0.f;
  float* out = mix_.data();
  const float* in = sound.data();
  // Held, then released along a straight line; each part in runs that stop at the loop's end.
  size_t at = note.offset % n;
  for (size_t k = 0; k < length;) {
    const size_t partEnd = k < held ? held : length;
    // With n = 1000, offset 900 and 300 held samples, the first run covers 100 samples up to the
    // end and the next 200 from index 0.
    const size_t stop = std::min(partEnd, k + (n - at));
    float* dst = out + at;
    const float* src = in + k;
    const int count = static_cast<int>(stop - k);
    if (k < held) {
      for (int i = 0; i < count; ++i) dst[i] += note.gain * src[i];
    } else {
      // Worked out from k, so a release split by the loop's end goes on at the level it had
      // reached. With gain 0.8 and 400 release samples, 100 samples in gives 0.6.
      const float start = note.gain - fall * static_cast<float>(k - held);
      for (int i = 0; i < count; ++i) dst[i] += (start - fall * static_cast<float>(i)) * src[i];
    }
    at = (at + stop - k) % n;
    k = stop;
  }
}

void Arrangement::Add(const Samples& sound, size_t offset, float gain) {
  if (loop_) {
    MixWrapped(mix_, sound, offset, gain);
    return;
  }
  if (mix_.size() < offset + sound.size()) mix_.resize(offset + sound.size(), 0.f);
  for (size_t i = 0; i < sound.size(); ++i) mix_[offset + i] += gain * sound[i];
}

void Arrangement::Line(int voice, const std::vector<engine::Note>& notes, float atBeat, float velocity) {
  const float legato = voices_[static_cast<size_t>(voice)].legato;
  float at = atBeat;
  for (const engine::Note& note : notes) {
    // A negative pitch queues nothing but still moves the time on, so it acts as a rest.
    if (note.midi >= 0 && note.beats > 0)
      AddNote(voice, note.midi, at, note.beats * beatSeconds_ * legato, note.velocity * velocity);
    at += note.beats;
  }
}

void Arrangement::Chord(int voice, const std::vector<const char*>& names, float atBeat, float beats,
                        float velocity) {
  const float held = beats * beatSeconds_ * voices_[static_cast<size_t>(voice)].legato;
  for (const char* name : names) {
    const int midi = engine::NoteNumber(name);
    assert(midi >= 0 && "Arrangement: a chord note must be a note name");
    AddNote(voice, midi, atBeat, held, velocity);
  }
}

void Arrangement::Pattern(const Samples& sound, std::string_view pattern, float stepBeats, float atBeat,
                          float gain) {
  float at = atBeat;
  for (char c : pattern) {
    // Blanks and bars take no time, while any other character takes one step. With stepBeats 0.5,
    // "x.o." plays at full gain on the first beat and at half gain one beat later.
    if (c == ' ' || c == '|') continue;
    if (c == 'x') Add(sound, SampleAt(at), gain);
    if (c == 'o') Add(sound, SampleAt(at), gain * 0.5f);
    at += stepBeats;
  }
}

void Arrangement::Place(const Samples& sound, float atBeat, float gain) {
  Add(sound, SampleAt(atBeat), gain);
}

Samples Arrangement::Take() {
  // Notes of one (voice, pitch) side by side; each is rendered once, held a release longer than
  // its longest note, so every note's own release is cut from a steady part of the render.
  std::sort(notes_.begin(), notes_.end(), [](const NoteEvent& a, const NoteEvent& b) {
    // The loop below finds a group only where its notes are neighbours, so it depends on this
    // order.
    return std::tie(a.voice, a.midi) < std::tie(b.voice, b.midi);
  });
  const float rate = static_cast<float>(SampleRate());
  Samples render;  // reused from pitch to pitch
  for (size_t first = 0; first < notes_.size();) {
    size_t last = first;
    size_t held = 0;
    for (; last < notes_.size() && notes_[last].voice == notes_[first].voice &&
           notes_[last].midi == notes_[first].midi;
         ++last)
      held = std::max(held, notes_[last].held);
    const VoiceDef& v = voices_[static_cast<size_t>(notes_[first].voice)];
    // RenderNote adds the release once more: with a longest hold of 1 s, a release of 0.1 s and no
    // ring, the render lasts 1.2 s and that note uses the first 1.1 s.
    RenderNote(notes_[first].voice, notes_[first].midi, static_cast<float>(held) / rate + v.envelope.release,
               render);
    for (size_t i = first; i < last; ++i) MixNote(render, notes_[i]);
    first = last;
  }
  notes_.clear();
  // The buffer is moved out, not copied, so nothing may be added or taken afterwards.
  return std::move(mix_);
}

}  // namespace moxel::audio_detail
