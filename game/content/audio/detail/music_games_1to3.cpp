// Music of games 1 to 3: a bright morning tune, a night lullaby in three, a bouncy water tune.
#include "game/content/audio/detail/arrangement.h"
#include "game/content/audio/detail/recipes.h"

namespace moxel::audio_detail {

using engine::Note;
using engine::Synth;
using engine::Wave;

// Layers tune, bass, offbeat chords and drums on one 32-beat Arrangement, 16 s at 120 bpm. All
// positions are beats counted from the start of the piece.
Samples MorningTune(const Synth& synth) {
  // C major, 120 bpm, 8 bars: C G Am F | C G F G.
  Arrangement a(synth, 120, 32, true);
  // AddVoice returns the number by which Line and Chord choose a voice, so each voice is added
  // before music is written for it.
  const int lead =
      a.AddVoice({.wave = Wave::Triangle,
                  .amplitude = 0.5f,
                  .envelope = {.attack = 0.01f, .decay = 0.12f, .sustain = 0.6f, .release = 0.12f},
                  .legato = 0.85f,
                  .lowPass = 3500});
  const int glock = a.AddVoice({.wave = Wave::Sine,
                                .amplitude = 0.2f,
                                .envelope = {.attack = 0.002f, .decay = 0, .sustain = 1, .release = 0.1f},
                                .ring = 0.25f,
                                .legato = 1});
  const int bass =
      a.AddVoice({.wave = Wave::Triangle,
                  .amplitude = 0.55f,
                  .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.5f, .release = 0.08f},
                  .legato = 0.6f,
                  .lowPass = 900});
  const int stab = a.AddVoice({.wave = Wave::Sine,
                               .amplitude = 0.16f,
                               .envelope = {.attack = 0.004f, .decay = 0, .sustain = 1, .release = 0.06f},
                               .ring = 0.15f,
                               .legato = 0.5f,
                               .overtone = 2,
                               .overtoneGain = 0.2f});
  // Each row adds up to 4 beats, so the eight rows fill all 32; a row of another length would push
  // every later note off its chord. The first four rows hold 4 + 4 + 5 + 4 = 17 notes, and the
  // glockenspiel copy below starts at index 17. Adding or removing a note in those rows means
  // changing that index too.
  const std::vector<Note> melody = {{"E5", 1},    {"G5", 1},    {"C6", 1.5f}, {"G5", 0.5f},             // C
                                    {"B5", 1},    {"A5", 0.5f}, {"G5", 0.5f}, {"D5", 2},                // G
                                    {"C6", 1},    {"B5", 0.5f}, {"A5", 0.5f}, {"E5", 1},    {"A5", 1},  // Am
                                    {"G5", 1.5f}, {"F5", 0.5f}, {"E5", 1},    {"C5", 1},                // F
                                    {"E5", 1},    {"G5", 1},    {"C6", 1.5f}, {"D6", 0.5f},             // C
                                    {"E6", 1},    {"D6", 0.5f}, {"B5", 0.5f}, {"G5", 2},                // G
                                    {"A5", 1},    {"C6", 1},    {"B5", 0.5f}, {"A5", 0.5f}, {"G5", 1},  // F
                                    {"F5", 0.5f}, {"E5", 0.5f}, {"D5", 1},    {"G5", 1},    {"R", 1}};  // G
  a.Line(lead, melody);
  // The second half sparkles: the tune doubled an octave up on a glockenspiel.
  std::vector<Note> upper(melody.begin() + 17, melody.end());
  // Twelve semitones make an octave, so E5 becomes E6. Notes with a negative number have no pitch,
  // like the closing rest, and are skipped because adding 12 could turn them into a sounding note.
  for (Note& n : upper)
    if (n.midi >= 0) n.midi += 12;
  // Beat 16 is where bar five begins, which keeps the copy in step with the lead playing the same
  // notes below it.
  a.Line(glock, upper, 16);

  struct Bar {
    const char* bass[4];
    std::vector<const char*> chord;
  };
  // One entry per bar, in the order of the melody rows. The last bass note is B2 where the other G
  // bar has D3: a semitone under the C3 that opens bar one, it leads back to the start.
  const Bar bars[8] = {
      {{"C3", "G3", "C4", "G3"}, {"E4", "G4", "C5"}}, {{"G2", "D3", "G3", "D3"}, {"D4", "G4", "B4"}},
      {{"A2", "E3", "A3", "E3"}, {"E4", "A4", "C5"}}, {{"F2", "C3", "F3", "C3"}, {"F4", "A4", "C5"}},
      {{"C3", "G3", "C4", "G3"}, {"E4", "G4", "C5"}}, {{"G2", "D3", "G3", "D3"}, {"D4", "G4", "B4"}},
      {{"F2", "C3", "F3", "C3"}, {"F4", "A4", "C5"}}, {{"G2", "D3", "G3", "B2"}, {"D4", "G4", "B4"}},
  };
  for (int b = 0; b < 8; ++b) {
    const float at = 4.f * static_cast<float>(b);
    a.Line(bass, {{bars[b].bass[0], 1}, {bars[b].bass[1], 1}, {bars[b].bass[2], 1}, {bars[b].bass[3], 1}},
           at);
    // Chords fall halfway between the bass quarters: bar two starts at beat 4, so they sound at
    // 4.5, 5.5, 6.5 and 7.5. The second and fourth are the strong ones, the others drop to 0.7.
    for (int beat = 0; beat < 4; ++beat)
      a.Chord(stab, bars[b].chord, at + beat + 0.5f, 0.5f, beat % 2 ? 1 : 0.7f);
  }
  // Each drum is rendered once and the same samples serve all eight bars.
  const Samples kick = Kick(synth), tick = Tick(synth);
  for (int b = 0; b < 8; ++b) {
    const float at = 4.f * static_cast<float>(b);
    // Eight characters of half a beat make one 4-beat bar, so these kicks land on its first and
    // third beats.
    a.Pattern(kick, "x...x...", 0.5f, at, 0.45f);
    // The hits sit on the half beats, together with the chord stabs.
    a.Pattern(tick, ".o.x.o.x", 0.5f, at, 0.12f);
  }
  return a.Take();
}

// Works in bars of 3 beats: eight of them give 24 beats, 16 s at 90 bpm.
Samples NightLullaby(const Synth& synth) {
  // F major in three, 90 bpm, 8 bars: F Dm Bb C | F Am Bb C. A music box over a soft "oom-pah-pah".
  Arrangement a(synth, 90, 24, true);
  const int box = a.AddVoice({.wave = Wave::Sine,
                              .amplitude = 0.5f,
                              .envelope = {.attack = 0.003f, .decay = 0, .sustain = 1, .release = 0.2f},
                              .ring = 0.6f,
                              .legato = 1.5f,
                              .overtone = 4,
                              .overtoneGain = 0.15f});
  const int bass = a.AddVoice({.wave = Wave::Sine,
                               .amplitude = 0.45f,
                               .envelope = {.attack = 0.02f, .decay = 0.3f, .sustain = 0.5f, .release = 0.4f},
                               .legato = 0.9f});
  const int pah = a.AddVoice({.wave = Wave::Triangle,
                              .amplitude = 0.14f,
                              .envelope = {.attack = 0.02f, .decay = 0.15f, .sustain = 0.3f, .release = 0.2f},
                              .legato = 0.6f,
                              .lowPass = 1800});
  // Every row sums to 3 beats. The bass and chords below are placed by bar number, not by
  // following this line, so a row of another length would slide the rest of the tune against them.
  a.Line(box, {{"A5", 1.5f},  {"G5", 0.5f}, {"F5", 1},                    // F
               {"D6", 1},     {"C6", 1},    {"A5", 1},                    // Dm
               {"Bb5", 1.5f}, {"A5", 0.5f}, {"G5", 1},                    // Bb
               {"E5", 2},     {"G5", 1},                                  // C
               {"A5", 1.5f},  {"G5", 0.5f}, {"F5", 1},                    // F
               {"E5", 1},     {"A5", 1},    {"C6", 1},                    // Am
               {"D6", 1.5f},  {"C6", 0.5f}, {"Bb5", 0.5f}, {"G5", 0.5f},  // Bb
               {"G5", 1.5f},  {"E5", 0.5f}, {"C5", 1}});                  // C
  // Stars: a few faint high twinkles.
  a.Line(box, {{"C7", 1, 0.25f}}, 5);
  // The three twinkles share the music box voice with the tune and fall on the last beat of a bar:
  // 5 is 3 + 2, 17 is 15 + 2 and 20 is 18 + 2.
  a.Line(box, {{"A6", 1, 0.25f}}, 17);
  a.Line(box, {{"F6", 1, 0.2f}}, 20);

  // The root carries the first beat, the pair of notes the other two.
  struct Bar {
    const char* root;
    std::vector<const char*> dyad;
  };
  const Bar bars[8] = {{"F3", {"A3", "C4"}},   {"D3", {"A3", "D4"}}, {"Bb2", {"Bb3", "D4"}},
                       {"C3", {"G3", "E4"}},   {"F3", {"A3", "C4"}}, {"A2", {"A3", "E4"}},
                       {"Bb2", {"Bb3", "D4"}}, {"C3", {"G3", "E4"}}};
  for (int b = 0; b < 8; ++b) {
    // Bar five (b = 4) starts at beat 12.
    const float at = 3.f * static_cast<float>(b);
    // The root is written 3 beats long, so it lies under both chords that follow; the second of
    // them is softer, at 0.8, and lets the bar relax.
    a.Line(bass, {{bars[b].root, 3}}, at);
    a.Chord(pah, bars[b].dyad, at + 1, 1);
    a.Chord(pah, bars[b].dyad, at + 2, 1, 0.8f);
  }
  return a.Take();
}

// At 132 bpm the 32 beats last about 14.5 s. The build is the same as in MorningTune: tune first,
// then accompaniment and drums bar by bar.
Samples WaterTune(const Synth& synth) {
  // G major, 132 bpm, 8 bars: G Em C D | G Em C-D G. Marimba, bloopy bass, bubbles.
  Arrangement a(synth, 132, 32, true);
  const int marimba = a.AddVoice({.wave = Wave::Sine,
                                  .amplitude = 0.5f,
                                  .envelope = {.attack = 0.002f, .decay = 0, .sustain = 1, .release = 0.08f},
                                  .ring = 0.18f,
                                  .legato = 1,
                                  .overtone = 4,
                                  .overtoneGain = 0.12f});
  const int bass =
      a.AddVoice({.wave = Wave::Sine,
                  .amplitude = 0.6f,
                  .envelope = {.attack = 0.004f, .decay = 0.15f, .sustain = 0.3f, .release = 0.08f},
                  .legato = 0.5f,
                  .lowPass = 1200});
  const int plip = a.AddVoice({.wave = Wave::Triangle,
                               .amplitude = 0.15f,
                               .envelope = {.attack = 0.003f, .decay = 0, .sustain = 1, .release = 0.05f},
                               .ring = 0.08f,
                               .legato = 0.5f,
                               .lowPass = 2500});
  // Rows are bars of 4 beats. The closing one-beat rest completes the last bar and leaves air
  // before the tune comes round.
  a.Line(marimba, {{"D5", 0.5f},  {"G5", 0.5f}, {"B5", 0.5f}, {"G5", 0.5f}, {"D6", 1},  {"B5", 1},  // G
                   {"E5", 0.5f},  {"G5", 0.5f}, {"B5", 0.5f}, {"E6", 0.5f}, {"D6", 1},  {"B5", 1},  // Em
                   {"C6", 0.5f},  {"B5", 0.5f}, {"A5", 0.5f}, {"G5", 0.5f}, {"E5", 1},  {"G5", 1},  // C
                   {"F#5", 0.5f}, {"G5", 0.5f}, {"A5", 0.5f}, {"B5", 0.5f}, {"A5", 2},              // D
                   {"D5", 0.5f},  {"G5", 0.5f}, {"B5", 0.5f}, {"G5", 0.5f}, {"D6", 1},  {"B5", 1},  // G
                   {"E6", 0.5f},  {"D6", 0.5f}, {"B5", 0.5f}, {"G5", 0.5f}, {"E5", 1},  {"G5", 1},  // Em
                   {"C6", 1},     {"A5", 1},    {"B5", 0.5f}, {"A5", 0.5f}, {"F#5", 1},             // C D
                   {"G5", 1.5f},  {"D5", 0.5f}, {"G5", 1},    {"R", 1}});                           // G
  struct Bar {
    const char* bass[4];
    std::vector<const char*> plip;
  };
  // A bar holds a single pair of plip notes, so the change from C to D inside bar seven is carried
  // by the bass (C3, G2, then D3, A2) and the marimba.
  const Bar bars[8] = {
      {{"G2", "D3", "G3", "D3"}, {"B4", "D5"}}, {{"E2", "B2", "E3", "B2"}, {"B4", "E5"}},
      {{"C3", "G3", "C3", "G2"}, {"C5", "E5"}}, {{"D3", "A3", "D3", "A2"}, {"A4", "D5"}},
      {{"G2", "D3", "G3", "D3"}, {"B4", "D5"}}, {{"E2", "B2", "E3", "B2"}, {"B4", "E5"}},
      {{"C3", "G2", "D3", "A2"}, {"C5", "E5"}}, {{"G2", "D3", "G2", "D3"}, {"B4", "D5"}},
  };
  for (int b = 0; b < 8; ++b) {
    const float at = 4.f * static_cast<float>(b);
    a.Line(bass, {{bars[b].bass[0], 1}, {bars[b].bass[1], 1}, {bars[b].bass[2], 1}, {bars[b].bass[3], 1}},
           at);
    // Plips answer the bass on the half beats: in the first bar at 0.5, 1.5, 2.5 and 3.5.
    for (int beat = 0; beat < 4; ++beat) a.Chord(plip, bars[b].plip, at + beat + 0.5f, 0.5f);
  }
  const Samples kick = Kick(synth), shaker = Shaker(synth), bubble = Bubble(synth);
  for (int b = 0; b < 8; ++b) {
    const float at = 4.f * static_cast<float>(b);
    a.Pattern(kick, "x...x...", 0.5f, at, 0.35f);
    // Fills all eight half-beat steps, alternating the two kinds of hit.
    a.Pattern(shaker, "oxoxoxox", 0.5f, at, 0.1f);
    // Bubbles alternate between bars so that they don't sound mechanical: once at 2.5 beats in the
    // first, third, fifth and seventh, twice at 1.5 and 3 beats in the others.
    a.Pattern(bubble, b % 2 ? "...x..x." : ".....x..", 0.5f, at, 0.18f);
  }
  return a.Take();
}

}  // namespace moxel::audio_detail
