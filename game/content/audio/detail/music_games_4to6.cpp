// Music of games 4 to 6: spacey arpeggios, a stormy minor groove, cool icy bells.
#include "game/content/audio/detail/arrangement.h"
#include "game/content/audio/detail/recipes.h"

namespace moxel::audio_detail {

using engine::Note;
using engine::Synth;
using engine::Wave;

namespace {

// Sixteen sixteenth notes climbing and falling over a chord's tones (indices into its tones).
constexpr int kArpShape[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 2, 1, 2, 3};

}  // namespace

// Builds the piece from two arrangements. The pitched voices are rendered and echoed first, then a
// separate drum track is mixed on top, so the ticks stay dry and sharp. At 112 bpm the 32 beats
// last about 17.1 s.
Samples SpaceArpeggio(const Synth& synth) {
  // A minor, 112 bpm, 8 bars: Am F C G | Am F C E. Arpeggios in echoes, a slow flute line.
  Arrangement a(synth, 112, 32, true);
  const int arp = a.AddVoice({.wave = Wave::Triangle,
                              .amplitude = 0.3f,
                              .envelope = {.attack = 0.003f, .decay = 0, .sustain = 1, .release = 0.06f},
                              .ring = 0.12f,
                              .legato = 1,
                              .lowPass = 3000});
  const int bass = a.AddVoice({.wave = Wave::Sine,
                               .amplitude = 0.5f,
                               .envelope = {.attack = 0.02f, .decay = 0, .sustain = 1, .release = 0.3f},
                               .ring = 0.5f,
                               .legato = 0.9f,
                               .overtone = 2,
                               .overtoneGain = 0.3f});
  const int flute =
      a.AddVoice({.wave = Wave::Triangle,
                  .amplitude = 0.4f,
                  .envelope = {.attack = 0.08f, .decay = 0.2f, .sustain = 0.7f, .release = 0.4f},
                  .legato = 0.9f,
                  .lowPass = 2000});
  const int star = a.AddVoice({.wave = Wave::Sine,
                               .amplitude = 0.2f,
                               .envelope = {.attack = 0.002f, .decay = 0, .sustain = 1, .release = 0.2f},
                               .ring = 0.4f,
                               .legato = 1,
                               .overtone = 2.76f,
                               .overtoneGain = 0.2f});
  // Five tones from low to high, because kArpShape uses indices 0 to 4; a chord with fewer would
  // leave an index without a note name.
  struct Bar {
    const char* tones[5];
    const char* bass;
  };
  const Bar bars[8] = {
      {{"A4", "C5", "E5", "A5", "C6"}, "A2"}, {{"F4", "A4", "C5", "F5", "A5"}, "F2"},
      {{"C4", "E4", "G4", "C5", "E5"}, "C3"}, {{"G4", "B4", "D5", "G5", "B5"}, "G2"},
      {{"A4", "C5", "E5", "A5", "C6"}, "A2"}, {{"F4", "A4", "C5", "F5", "A5"}, "F2"},
      {{"C4", "E4", "G4", "C5", "E5"}, "C3"}, {{"E4", "G#4", "B4", "E5", "G#5"}, "E2"},
  };
  for (int b = 0; b < 8; ++b) {
    const float at = 4.f * static_cast<float>(b);
    std::vector<Note> run;
    // Sixteen notes of a quarter beat fill the bar. In the first one they start A4, C5, E5, A5, C6
    // and turn back down through A5. Every fourth note is at full strength and the rest at 0.7,
    // which marks the beat.
    for (int i = 0; i < 16; ++i)
      run.emplace_back(engine::NoteNumber(bars[b].tones[kArpShape[i]]), 0.25f, i % 4 ? 0.7f : 1);
    a.Line(arp, run, at);
    // The root is struck twice a bar, the second time a little softer.
    a.Line(bass, {{bars[b].bass, 2}, {bars[b].bass, 2, 0.8f}}, at);
  }
  // The first half drifts with a few stars; the second half sings.
  a.Line(star, {{"A6", 1}}, 2);
  // Each star falls on the third beat of its bar and is a tone of that bar's chord: A6 over Am at
  // 2, E6 over C at 10, G6 over G at 14.
  a.Line(star, {{"E6", 1}}, 10);
  a.Line(star, {{"G6", 1}}, 14);
  a.Line(flute,
         {{"E5", 2},
          {"D5", 1},
          {"C5", 1},  // Am
          {"A4", 4},  // F
          {"C5", 2},
          {"D5", 1},
          {"E5", 1},  // C
          {"B4", 2},
          {"G#4", 2}},  // E
         20);
  // A quiet phrase, scaled to 0.6, that fills the G bar from beat 12 to 16 and leads out of the
  // first half.
  a.Line(flute, {{"G4", 1.5f}, {"A4", 0.5f}, {"B4", 2}}, 12, 0.6f);
  // The echo needs finished samples, so the mix is taken out of the arrangement first. Three
  // quarters of a beat at 112 bpm is about 0.4 s; taking the delay from BeatSeconds keeps the
  // echoes on the arpeggio's grid if the tempo changes.
  Samples mix = a.Take();
  // Dotted-eighth echoes: the space around everything.
  Echo(mix, 0.75f * a.BeatSeconds(), 0.35f, 3, synth.SampleRate(), true);
  const Samples tick = Tick(synth);
  // Tempo, length and last argument match the first arrangement, so the two renderings line up
  // when mixed. Change them in both places.
  Arrangement drums(synth, 112, 32, true);
  // Ticks on the second and fourth beat of each bar.
  for (int b = 0; b < 8; ++b) drums.Pattern(tick, "..x...x.", 0.5f, 4.f * static_cast<float>(b), 0.1f);
  Samples ticks = drums.Take();
  MixWrapped(mix, ticks, 0, 1);
  return mix;
}

// The accompaniment repeats a four-bar table, while the lead is written out for all eight bars so
// that its second half can climb higher.
Samples StormGroove(const Synth& synth) {
  // D minor, 120 bpm, 8 bars: Dm C Bb A, twice. Octave bass, kick and snare, thunder in the distance.
  Arrangement a(synth, 120, 32, true);
  const int bass =
      a.AddVoice({.wave = Wave::Triangle,
                  .amplitude = 0.55f,
                  .envelope = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.6f, .release = 0.06f},
                  .legato = 0.55f,
                  .lowPass = 1000});
  const int lead =
      a.AddVoice({.wave = Wave::Triangle,
                  .amplitude = 0.42f,
                  .envelope = {.attack = 0.02f, .decay = 0.15f, .sustain = 0.6f, .release = 0.15f},
                  .legato = 0.85f,
                  .lowPass = 2500});
  const int stab = a.AddVoice({.wave = Wave::Sine,
                               .amplitude = 0.14f,
                               .envelope = {.attack = 0.004f, .decay = 0, .sustain = 1, .release = 0.08f},
                               .ring = 0.2f,
                               .legato = 0.5f,
                               .overtone = 2,
                               .overtoneGain = 0.3f});
  // Semitones above the bar's root, one per half beat: 12 is the octave and 7 the fifth. Over D2
  // this gives D2, D2, D3, D2, A2, D2, D3, D2.
  static constexpr int kBassShape[8] = {0, 0, 12, 0, 7, 0, 12, 0};
  struct Bar {
    const char* root;
    std::vector<const char*> chord;
  };
  const Bar bars[4] = {{"D2", {"D4", "F4", "A4"}},
                       {"C2", {"C4", "E4", "G4"}},
                       {"Bb1", {"Bb3", "D4", "F4"}},
                       {"A1", {"A3", "C#4", "E4"}}};
  for (int b = 0; b < 8; ++b) {
    // Bars five to eight reuse the four entries: b = 5 picks index 1, the C chord.
    const Bar& bar = bars[b % 4];
    const float at = 4.f * static_cast<float>(b);
    // The root is turned into a number here so that the shape's offsets can be added to it.
    const int root = engine::NoteNumber(bar.root);
    std::vector<Note> line;
    // Eight half beats fill the bar; every second note drops to 0.75 to give the line its pulse.
    for (int i = 0; i < 8; ++i) line.emplace_back(root + kBassShape[i], 0.5f, i % 2 ? 0.75f : 1);
    a.Line(bass, line, at);
    // The first two stabs share the second and fourth beats with the snare. The third follows half
    // a beat later at 0.6 and pushes into the next bar.
    a.Chord(stab, bar.chord, at + 1, 0.5f);
    a.Chord(stab, bar.chord, at + 3, 0.5f);
    a.Chord(stab, bar.chord, at + 3.5f, 0.5f, 0.6f);
  }
  // Each row is one 4-beat bar and has to stay so, since the chords are placed by bar number. The
  // C# notes belong to the A major chord and pull back to D.
  a.Line(lead, {{"D5", 1},     {"F5", 0.5f}, {"A5", 1},     {"G5", 0.5f}, {"F5", 1},  // Dm
                {"E5", 1.5f},  {"C5", 0.5f}, {"G5", 2},                               // C
                {"F5", 1},     {"D5", 0.5f}, {"Bb4", 0.5f}, {"D5", 1},    {"F5", 1},  // Bb
                {"E5", 2},     {"C#5", 1},   {"A4", 1},                               // A
                {"D5", 1},     {"F5", 0.5f}, {"A5", 1},     {"D6", 0.5f}, {"C6", 1},  // Dm
                {"Bb5", 1},    {"A5", 0.5f}, {"G5", 0.5f},  {"E5", 2},                // C
                {"F5", 1},     {"G5", 0.5f}, {"A5", 0.5f},  {"Bb5", 1},   {"D6", 1},  // Bb
                {"C#6", 1.5f}, {"A5", 0.5f}, {"E5", 1},     {"C#5", 1}});             // A
  const Samples kick = Kick(synth), snare = Snare(synth), tick = Tick(synth);
  for (int b = 0; b < 8; ++b) {
    const float at = 4.f * static_cast<float>(b);
    // Kicks at 0, 1.5 and 2 beats: the early one before the third beat gives the groove its limp.
    a.Pattern(kick, "x..xx...", 0.5f, at, 0.5f);
    a.Pattern(snare, "..x...x.", 0.5f, at, 0.3f);
    a.Pattern(tick, "oxoxoxox", 0.5f, at, 0.1f);
  }
  const Samples rumble = Rumble(synth);
  // The rumble lasts 2 s, which is 4 beats here, and swells for the first of them. From beat 14 it
  // reaches 18 and so covers the join between the halves at 16; the other sits just as far before
  // the end of the piece.
  a.Place(rumble, 14, 0.5f);
  a.Place(rumble, 30, 0.6f);
  return a.Take();
}

// Broken chords and bass come from a four-bar table played twice, under a bell line written out
// for all eight bars.
Samples IceTune(const Synth& synth) {
  // E minor, 112 bpm, 8 bars: Em9 Cmaj7 Am7 Bm7, twice. Glassy bells over broken chords.
  Arrangement a(synth, 112, 32, true);
  const int bell = a.AddVoice({.wave = Wave::Sine,
                               .amplitude = 0.45f,
                               .envelope = {.attack = 0.002f, .decay = 0, .sustain = 1, .release = 0.2f},
                               .ring = 0.5f,
                               .legato = 1.2f,
                               .overtone = 2.76f,
                               .overtoneGain = 0.25f});
  const int broken = a.AddVoice({.wave = Wave::Sine,
                                 .amplitude = 0.16f,
                                 .envelope = {.attack = 0.003f, .decay = 0, .sustain = 1, .release = 0.1f},
                                 .ring = 0.35f,
                                 .legato = 1.5f,
                                 .overtone = 2,
                                 .overtoneGain = 0.2f});
  const int bass = a.AddVoice({.wave = Wave::Triangle,
                               .amplitude = 0.5f,
                               .envelope = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.5f, .release = 0.2f},
                               .legato = 0.9f,
                               .lowPass = 700});
  // Order in which a bar's four tones are played, so the values must stay within 0 to 3. Over Em9
  // it gives E4, B4, G4, F#5, B4, G4, F#5, B4.
  static constexpr int kBrokenShape[8] = {0, 2, 1, 3, 2, 1, 3, 2};
  // The two bass notes last half a bar each: the chord's root, then its fifth, above the root for
  // E and below it for the other three.
  struct Bar {
    const char* tones[4];
    const char* bass[2];
  };
  const Bar bars[4] = {{{"E4", "G4", "B4", "F#5"}, {"E2", "B2"}},
                       {{"C4", "G4", "B4", "E5"}, {"C3", "G2"}},
                       {{"A3", "E4", "G4", "C5"}, {"A2", "E2"}},
                       {{"B3", "F#4", "A4", "D5"}, {"B2", "F#2"}}};
  for (int b = 0; b < 8; ++b) {
    const Bar& bar = bars[b % 4];
    const float at = 4.f * static_cast<float>(b);
    std::vector<Note> run;
    // Half-beat notes, the off ones at 0.7, add up to the 4 beats of the bar.
    for (int i = 0; i < 8; ++i)
      run.emplace_back(engine::NoteNumber(bar.tones[kBrokenShape[i]]), 0.5f, i % 2 ? 0.7f : 1);
    a.Line(broken, run, at);
    a.Line(bass, {{bar.bass[0], 2}, {bar.bass[1], 2}}, at);
  }
  // The rest in the fourth row completes that bar; without it the second half would start at beat
  // 15 instead of 16 and run ahead of the chords.
  a.Line(bell, {{"B5", 2},     {"F#5", 1},   {"G5", 1},                // Em9
                {"E5", 2},     {"G5", 1},    {"B5", 1},                // Cmaj7
                {"C6", 1.5f},  {"B5", 0.5f}, {"A5", 1},    {"E5", 1},  // Am7
                {"F#5", 3},    {"R", 1},                               // Bm7
                {"B5", 1},     {"E6", 1},    {"D6", 1},    {"B5", 1},  // Em9
                {"G5", 1.5f},  {"A5", 0.5f}, {"B5", 2},                // Cmaj7
                {"E6", 1},     {"D6", 0.5f}, {"C6", 0.5f}, {"A5", 2},  // Am7
                {"F#5", 1.5f}, {"A5", 0.5f}, {"B5", 2}});              // Bm7
  const Samples kick = Kick(synth), shaker = Shaker(synth), tick = Tick(synth);
  for (int b = 0; b < 8; ++b) {
    const float at = 4.f * static_cast<float>(b);
    a.Pattern(kick, "x..x....", 0.5f, at, 0.35f);
    // A single soft shaker hit on the third beat stands in for a snare.
    a.Pattern(shaker, "....x...", 0.5f, at, 0.2f);
    a.Pattern(tick, "xoxoxoxo", 0.5f, at, 0.07f);
  }
  return a.Take();
}

}  // namespace moxel::audio_detail
