// The menu's warm theme and the opening cinematic's 44 s story track.
#include "game/content/audio/detail/arrangement.h"
#include "game/content/audio/detail/recipes.h"

namespace moxel::audio_detail {

using engine::Note;
using engine::Synth;
using engine::Wave;

namespace {

// A bouncy root-fifth-octave bass bar (quarters) from a root note name.
std::vector<Note> BounceBar(const char* root) {
  // Working in note numbers lets the fifth (7 semitones) and octave (12) be added to any root: C3
  // gives C3, G3, C4, G3. Four one-beat notes fill exactly one bar, which is how far the callers
  // step.
  const int r = engine::NoteNumber(root);
  return {{r, 1}, {r + 7, 1}, {r + 12, 1}, {r + 7, 1}};
}

}  // namespace

// Eight bars of 4 beats, about 17.8 s at 108 bpm. Tune, bass, chords and drums are written
// separately and meet only through their beat positions.
Samples MenuTheme(const Synth& synth) {
  // F major, 108 bpm, 8 bars: F Am Bb C | F Dm Gm C7. An ocarina over electric-piano chords.
  Arrangement a(synth, 108, 32, true);
  const int lead = a.AddVoice({.wave = Wave::Triangle,
                               .amplitude = 0.45f,
                               .envelope = {.attack = 0.02f, .decay = 0.2f, .sustain = 0.6f, .release = 0.2f},
                               .legato = 0.85f,
                               .lowPass = 2200});
  const int keys = a.AddVoice({.wave = Wave::Sine,
                               .amplitude = 0.15f,
                               .envelope = {.attack = 0.005f, .decay = 0, .sustain = 1, .release = 0.15f},
                               .ring = 0.4f,
                               .legato = 0.9f,
                               .overtone = 2,
                               .overtoneGain = 0.2f});
  const int bass =
      a.AddVoice({.wave = Wave::Triangle,
                  .amplitude = 0.5f,
                  .envelope = {.attack = 0.008f, .decay = 0.15f, .sustain = 0.5f, .release = 0.1f},
                  .legato = 0.7f,
                  .lowPass = 900});
  // Rows are bars and each sums to 4 beats; the rest of the piece is placed by bar number and
  // relies on that.
  a.Line(lead, {{"C5", 1},    {"F5", 1},    {"A5", 1.5f},  {"G5", 0.5f},             // F
                {"E5", 1.5f}, {"C5", 0.5f}, {"E5", 1},     {"A5", 1},                // Am
                {"D6", 1},    {"C6", 0.5f}, {"Bb5", 0.5f}, {"F5", 2},                // Bb
                {"G5", 1.5f}, {"A5", 0.5f}, {"G5", 1},     {"E5", 1},                // C
                {"C5", 1},    {"F5", 1},    {"A5", 1.5f},  {"C6", 0.5f},             // F
                {"D6", 1.5f}, {"C6", 0.5f}, {"A5", 1},     {"F5", 1},                // Dm
                {"Bb5", 1},   {"A5", 0.5f}, {"G5", 0.5f},  {"D5", 1},    {"G5", 1},  // Gm
                {"E5", 1},    {"D5", 0.5f}, {"E5", 0.5f},  {"G5", 2}});              // C7
  struct Bar {
    const char* root;
    std::vector<const char*> chord;
  };
  // The two C bars differ in their top note: the last one has Bb4 in place of C5, the seventh that
  // leads back to the opening F.
  const Bar bars[8] = {{"F2", {"F4", "A4", "C5"}},  {"A2", {"E4", "A4", "C5"}}, {"Bb2", {"F4", "Bb4", "D5"}},
                       {"C3", {"E4", "G4", "C5"}},  {"F2", {"F4", "A4", "C5"}}, {"D3", {"F4", "A4", "D5"}},
                       {"G2", {"D4", "G4", "Bb4"}}, {"C3", {"E4", "G4", "Bb4"}}};
  for (int b = 0; b < 8; ++b) {
    const float at = 4.f * static_cast<float>(b);
    const int r = engine::NoteNumber(bars[b].root);
    // Two long-short pairs, 1.5 + 0.5 beats each, fill the bar. Over F2 they play F2, F2, C3, F3,
    // with the short notes lighter at 0.7.
    a.Line(bass, {{r, 1.5f}, {r, 0.5f, 0.7f}, {r + 7, 1.5f}, {r + 12, 0.5f, 0.7f}}, at);
    // On the beat, then pushed ahead of beat three: a friendly lilt.
    a.Chord(keys, bars[b].chord, at, 1.5f);
    // The pushed chord comes at 1.5, half a beat before the third beat at 2. The three lengths,
    // 1.5 + 1 + 1.5, follow one another without a gap and fill the bar.
    a.Chord(keys, bars[b].chord, at + 1.5f, 1, 0.6f);
    a.Chord(keys, bars[b].chord, at + 2.5f, 1.5f, 0.8f);
  }
  const Samples kick = Kick(synth), shaker = Shaker(synth);
  for (int b = 0; b < 8; ++b) {
    const float at = 4.f * static_cast<float>(b);
    a.Pattern(kick, "x...x...", 0.5f, at, 0.3f);
    // The shaker's half-beat steps run under the syncopated chords and keep the pulse clear.
    a.Pattern(shaker, "oxoxoxox", 0.5f, at, 0.12f);
  }
  return a.Take();
}

Samples OpeningStory(const Synth& synth, const Samples& magic, const Samples& skinChange,
                     const Samples& takeOff) {
  // 120 bpm, so a beat is 0.5 s. The scene starts the track 0.5 s in, so the story's moments
  // land at: the sad face (scene 19 s) on beat 36, the feather's magic (26.55 s) on beat 52.1,
  // the new skin (36.2 s) on beat 71.4 and the take-off to the moon (43.1 s) on beat 85.2.
  constexpr float kSeconds = 44;
  // 88 beats of 0.5 s are the 44 s of kSeconds; tempo, beat count and length have to change
  // together.
  Arrangement a(synth, 120, 88, false);
  const int lead =
      a.AddVoice({.wave = Wave::Triangle,
                  .amplitude = 0.45f,
                  .envelope = {.attack = 0.015f, .decay = 0.15f, .sustain = 0.6f, .release = 0.2f},
                  .legato = 0.85f,
                  .lowPass = 2600});
  const int bell = a.AddVoice({.wave = Wave::Sine,
                               .amplitude = 0.3f,
                               .envelope = {.attack = 0.003f, .decay = 0, .sustain = 1, .release = 0.2f},
                               .ring = 0.5f,
                               .legato = 1.5f,
                               .overtone = 2.76f,
                               .overtoneGain = 0.2f});
  const int bass =
      a.AddVoice({.wave = Wave::Triangle,
                  .amplitude = 0.5f,
                  .envelope = {.attack = 0.006f, .decay = 0.12f, .sustain = 0.5f, .release = 0.1f},
                  .legato = 0.65f,
                  .lowPass = 900});
  const int pluck = a.AddVoice({.wave = Wave::Sine,
                                .amplitude = 0.45f,
                                .envelope = {.attack = 0.02f, .decay = 0, .sustain = 1, .release = 0.3f},
                                .ring = 0.7f,
                                .legato = 0.95f,
                                .overtone = 2,
                                .overtoneGain = 0.3f});
  const int stab = a.AddVoice({.wave = Wave::Sine,
                               .amplitude = 0.15f,
                               .envelope = {.attack = 0.004f, .decay = 0, .sustain = 1, .release = 0.06f},
                               .ring = 0.15f,
                               .legato = 0.5f,
                               .overtone = 2,
                               .overtoneGain = 0.2f});
  // Rendered once and shared by the happy theme and the triumph.
  const Samples kick = Kick(synth), tick = Tick(synth), snare = Snare(synth);

  // Once upon a time (beats 0-8).
  a.Line(bell, {{"C5", 1}, {"E5", 1}, {"G5", 1}, {"C6", 1}, {"A5", 1}, {"F5", 1}, {"C5", 1}, {"A4", 1}});
  // Two held roots of 4 beats, C3 then F2, under the bell's broken C and F chords.
  a.Line(pluck, {{"C3", 4, 0.7f}, {"F2", 4, 0.7f}});

  // The happy theme (beats 8-32) while the bear shows off.
  const std::vector<Note> theme = {
      {"G4", 0.5f}, {"C5", 0.5f}, {"E5", 0.5f}, {"G5", 0.5f}, {"E5", 1}, {"C5", 1},                   // C
      {"A4", 0.5f}, {"C5", 0.5f}, {"F5", 0.5f}, {"A5", 0.5f}, {"G5", 1}, {"F5", 1},                   // F
      {"B4", 0.5f}, {"D5", 0.5f}, {"G5", 0.5f}, {"B5", 0.5f}, {"A5", 1}, {"G5", 0.5f}, {"F5", 0.5f},  // G
      {"E5", 1},    {"G5", 1},    {"C6", 2}};                                                         // C
  // The theme's four rows are 4 beats each, so it runs from beat 8 to 24, where the answering line
  // takes over for 8 beats. Its first three rows return in the triumph.
  a.Line(lead, theme, 8);
  a.Line(lead, {{"E5", 1}, {"G5", 1}, {"A5", 1}, {"G5", 1}, {"F5", 1}, {"E5", 1}, {"D5", 2}}, 24);
  struct Bar {
    const char* root;
    std::vector<const char*> chord;
  };
  const Bar c{"C3", {"E4", "G4", "C5"}}, f{"F2", {"F4", "A4", "C5"}}, g{"G2", {"D4", "G4", "B4"}};
  // Six bars of 4 beats cover beats 8 to 32. The first four match the theme's chords, the last two
  // carry the answering line.
  const Bar happy[6] = {c, f, g, c, c, g};
  for (int b = 0; b < 6; ++b) {
    const float at = 8 + 4.f * static_cast<float>(b);
    a.Line(bass, BounceBar(happy[b].root), at);
    // Chords on the half beats, between the notes of the bouncing bass.
    for (int beat = 0; beat < 4; ++beat) a.Chord(stab, happy[b].chord, at + beat + 0.5f, 0.5f);
    a.Pattern(kick, "x...x...", 0.5f, at, 0.4f);
    a.Pattern(tick, ".o.x.o.x", 0.5f, at, 0.1f);
  }
  // Things go wrong: a falling run (beats 32-36).
  a.Line(lead,
         {{"C6", 0.5f},
          {"B5", 0.5f},
          {"A5", 0.5f},
          {"G5", 0.5f},
          {"F5", 0.5f},
          {"E5", 0.5f},
          {"D5", 0.5f},
          {"B4", 0.5f}},
         32, 0.8f);
  // A single held G2 replaces the bouncing bass, so the groove stops while the lead tumbles down.
  a.Line(pluck, {{"G2", 4, 0.8f}}, 32);
  // The last drum hit before the triumph: kick, snare and tick stay out until beat 72.
  a.Place(kick, 32, 0.4f);

  // The sad face (beats 36-52): A minor, slow.
  a.Line(lead,
         {{"E5", 2},
          {"C5", 1},
          {"A4", 1},
          {"F5", 3},
          {"E5", 0.5f},
          {"D5", 0.5f},
          {"E5", 2},
          {"G#4", 1},
          {"B4", 1},
          {"A4", 4}},
         36, 0.8f);
  // Paired by index with sadChords: entry b of both makes up bar b, so the two tables keep the
  // same length and order.
  const char* sadRoots[4] = {"A2", "D3", "E2", "A2"};
  // One tone per beat, up the chord and back to its middle tone. The last bar climbs to A4 instead
  // and opens the way to the magic.
  const std::vector<const char*> sadChords[4] = {{"A3", "C4", "E4", "C4"},
                                                 {"D4", "F4", "A4", "F4"},
                                                 {"G#3", "B3", "E4", "B3"},
                                                 {"A3", "C4", "E4", "A4"}};
  for (int b = 0; b < 4; ++b) {
    const float at = 36 + 4.f * static_cast<float>(b);
    a.Line(pluck, {{sadRoots[b], 4, 0.8f}}, at);
    std::vector<Note> broken;
    // Four one-beat notes at half strength, so the bell stays behind the lead's melody.
    for (const char* tone : sadChords[b]) broken.emplace_back(engine::NoteNumber(tone), 1, 0.5f);
    a.Line(bell, broken, at);
  }

  // The feather's magic (beats 52-72): dreamy arpeggios rising towards the change.
  a.Place(magic, 52.1f, 0.5f);
  // Five bars from beat 52 to 72, again paired by index with the roots below.
  const std::vector<const char*> magicTones[5] = {{"F4", "A4", "C5", "E5"},
                                                  {"G4", "B4", "D5", "G5"},
                                                  {"E4", "G4", "B4", "E5"},
                                                  {"A4", "C5", "E5", "A5"},
                                                  {"G4", "B4", "D5", "F5"}};
  const char* magicRoots[5] = {"F2", "G2", "E2", "A2", "G2"};
  for (int b = 0; b < 5; ++b) {
    const float at = 52 + 4.f * static_cast<float>(b);
    std::vector<Note> arp;
    // The index goes up and comes back: 0, 1, 2, 3, 3, 2, 1, 0. In the first bar that is F4, A4,
    // C5, E5, E5, C5, A4, F4, eight half beats that fill the 4.
    for (int i = 0; i < 8; ++i)
      arp.emplace_back(engine::NoteNumber(magicTones[b][i < 4 ? i : 7 - i]), 0.5f, 0.6f);
    a.Line(bell, arp, at);
    a.Line(pluck, {{magicRoots[b], 4, 0.7f}}, at);
  }
  // The long notes add up to 20 beats and end at 72, just where the triumph begins.
  a.Line(lead,
         {{"C6", 2}, {"A5", 2}, {"B5", 2}, {"D6", 2}, {"G5", 4}, {"E5", 2}, {"C6", 2}, {"B5", 2}, {"D6", 2}},
         52, 0.7f);

  // The new skin and the triumph (beats 72-84), then the take-off (84-88).
  a.Place(skinChange, 71.4f, 0.4f);
  // The first three rows of the theme hold 6 + 6 + 7 = 19 notes and last 12 beats, from 72 to 84.
  // The fourth is left out because the final held C6 takes its place. Editing the theme's notes
  // means recounting the 19.
  a.Line(lead, std::vector<Note>(theme.begin(), theme.begin() + 19), 72);
  // Three bars, C, F and G, to match the three theme rows above.
  const Bar triumph[3] = {c, f, g};
  for (int b = 0; b < 3; ++b) {
    const float at = 72 + 4.f * static_cast<float>(b);
    a.Line(bass, BounceBar(triumph[b].root), at);
    for (int beat = 0; beat < 4; ++beat) a.Chord(stab, triumph[b].chord, at + beat + 0.5f, 0.5f);
    a.Pattern(kick, "x...x...", 0.5f, at, 0.45f);
    // The snare plays only in this section, on the second and fourth beats, which lifts the
    // triumph above the happy theme.
    a.Pattern(snare, "..x...x.", 0.5f, at, 0.25f);
    a.Pattern(tick, "oxoxoxox", 0.5f, at, 0.1f);
  }
  // The last chord rings under the take-off; kept soft so the story's peak stays the triumph.
  a.Line(lead, {{"C6", 4, 0.8f}}, 84);
  a.Chord(pluck, {"C4", "E4", "G4", "C5"}, 84, 4, 0.3f);
  a.Line(pluck, {{"C3", 4, 0.7f}}, 84);
  // The bell climbs one chord tone per beat and reaches C7 on the last beat, while the held notes
  // below sound for the full 4.
  a.Line(bell, {{"C6", 1}, {"E6", 1}, {"G6", 1}, {"C7", 1}}, 84, 0.5f);
  // 85.2 beats is 42.6 s into the track, which leaves 1.4 s of the effect before the end.
  a.Place(takeOff, 85.2f, 0.3f);

  Samples story = a.Take();
  // Pins the track to exactly 44 s whatever length the arrangement hands back: longer tails are
  // cut off, and a shorter mix is filled up with silence.
  story.resize(static_cast<size_t>(kSeconds * static_cast<float>(synth.SampleRate())), 0.f);
  // Has to follow the resize, so that the half-second fade is measured from the final end and a
  // tail cut there doesn't click.
  FadeOut(story, 0.5f, synth.SampleRate());
  return story;
}

}  // namespace moxel::audio_detail
