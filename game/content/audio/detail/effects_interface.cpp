// Interface and results effects: points, buttons, jingles, credits.
#include <algorithm>
#include <cassert>

#include "game/content/audio/detail/arrangement.h"
#include "game/content/audio/detail/recipes.h"

namespace moxel::audio_detail {

using engine::Envelope;
using engine::Note;
using engine::Sweep;
using engine::Synth;
using engine::Wave;

namespace {

// The ringing bell and the soft triangle the jingles are played on.
VoiceDef JingleBell() {
  // Decay 0 with sustain 1 keeps the envelope flat, so the fade of a held note comes from ring
  // alone. With legato 2.5 a half-beat note at 200 bpm lasts 0.15 s in the score but is held for
  // 0.375 s, so neighbouring bell notes overlap into a chord.
  return {.wave = Wave::Sine,
          .amplitude = 0.5f,
          .envelope = {.attack = 0.003f, .decay = 0, .sustain = 1, .release = 0.2f},
          .ring = 0.45f,
          .legato = 2.5f,
          .overtone = 2,
          .overtoneGain = 0.25f};
}
VoiceDef JingleLead() {
  // Yay borrows this envelope and repeats the 3000 Hz low-pass for its sung note, so a change here
  // has to be weighed there as well.
  return {.wave = Wave::Triangle,
          .amplitude = 0.3f,
          .envelope = {.attack = 0.01f, .decay = 0.1f, .sustain = 0.6f, .release = 0.2f},
          .legato = 0.95f,
          .lowPass = 3000};
}
VoiceDef JingleBass() {
  // With ring left at 0, the length of a bass note is set by its beats: held for 0.9 of them at
  // the sustain level, then released over 0.3 s.
  return {.wave = Wave::Sine,
          .amplitude = 0.4f,
          .envelope = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.5f, .release = 0.3f},
          .legato = 0.9f};
}

}  // namespace

// BearOpeningAnimation mixes this same sound in twice, so a new length or pitch is heard in that
// scene too.
Samples Point(const Synth& synth) {
  Samples pop =
      synth.Tone({.wave = Wave::Sine,
                  .frequency = 520,
                  .endFrequency = 1040,
                  .seconds = 0.09f,
                  .amplitude = 0.8f,
                  .envelope = {.attack = 0.002f, .decay = 0.04f, .sustain = 0.4f, .release = 0.04f}});
  // The ping enters at 0.025 s, while the octave slide from 520 to 1040 Hz is still under way, so
  // the two are heard as one pop.
  synth.Mix(pop, Ping(synth, Hz("G6"), 0.035f, 0.3f, 0), 0.025f);
  return pop;
}

Samples ScoreCount(const Synth& synth) {
  // The slide from 1760 to 1480 Hz is a fall of about three semitones, small enough to be heard as
  // a tick rather than a tune.
  Samples tick =
      synth.Tone({.wave = Wave::Sine,
                  .frequency = 1760,
                  .endFrequency = 1480,
                  .seconds = 0.06f,
                  .amplitude = 0.8f,
                  .envelope = {.attack = 0.001f, .decay = 0.015f, .sustain = 0.3f, .release = 0.04f}});
  Ring(tick, 0.02f, synth.SampleRate());
  return tick;
}

Samples ButtonPress(const Synth& synth, int variant) {
  // The variant indexes kBase directly and this assert is the range check, so callers must keep to
  // 0..2.
  assert(variant >= 0 && variant < 3 && "ButtonPress: variant 0..2");
  static constexpr float kBase[3] = {440, 494, 392};
  const float f = kBase[variant];
  // The pitch rises by a fifth, and the ping at f * 3 lies an octave above where it lands: variant
  // 0 slides from 440 to 660 Hz under a ping at 1320 Hz.
  Samples bloop =
      synth.Tone({.wave = Wave::Sine,
                  .frequency = f,
                  .endFrequency = f * 1.5f,
                  .seconds = 0.1f,
                  .amplitude = 0.7f,
                  .envelope = {.attack = 0.003f, .decay = 0.04f, .sustain = 0.4f, .release = 0.05f}});
  synth.Mix(bloop, Ping(synth, f * 3, 0.02f, 0.12f, 0));
  return bloop;
}

Samples BabyLaugh(const Synth& synth, int variant) {
  assert(variant >= 0 && variant < 3 && "BabyLaugh: variant 0..2");
  struct Giggle {
    int bursts;
    float startHz;
    float spacing;  // s between "ha"s
    float step;     // pitch ratio from one "ha" to the next
  };
  // Spacing counts from the start of one "ha" to the start of the next, so the last giggle's six
  // bursts begin at 0, 0.115 and so on up to 0.575 s.
  static constexpr Giggle kGiggles[3] = {
      {5, 620, 0.14f, 0.96f}, {4, 700, 0.16f, 1.03f}, {6, 540, 0.115f, 0.97f}};
  const Giggle& g = kGiggles[variant];
  const int rate = synth.SampleRate();
  Samples out;
  float hz = g.startHz;
  for (int i = 0; i < g.bursts; ++i) {
    // The last "ha" of the longest giggle is drawn out with a squeal upwards.
    const bool squeal = variant == 2 && i == g.bursts - 1;
    const float seconds = squeal ? 0.3f : 0.1f;
    // Each burst is 0.06 quieter than the one before: the sixth has amplitude 0.4. The formula
    // drops below zero from a thirteenth burst on, so a much longer giggle needs a smaller step.
    Samples ha =
        synth.Tone({.wave = Wave::Triangle,
                    .frequency = hz,
                    .endFrequency = squeal ? hz * 1.25f : hz * 0.82f,
                    .seconds = seconds,
                    .amplitude = 0.7f - 0.06f * static_cast<float>(i),
                    .envelope = {.attack = 0.012f, .decay = 0.03f, .sustain = 0.7f, .release = 0.05f},
                    .vibratoRate = 22,
                    .vibratoDepth = 0.7f});
    // A breath at the start of each "ha".
    Samples breath =
        Noise(synth, 0.04f, {.attack = 0.005f, .decay = 0.01f, .sustain = 0.6f, .release = 0.02f},
              static_cast<uint32_t>(31 + i), 0.5f);
    SweptBandPass(breath, 1800, 1500, 0.7f, rate);
    // The breath joins its "ha" before that is placed in the laugh, so the pair keeps its timing
    // whatever the spacing.
    synth.Mix(ha, breath, 0, 0.4f);
    synth.Mix(out, ha, g.spacing * static_cast<float>(i));
    // Variant 1 climbs and then drops for its last burst: 700, 721 and 743 Hz, then 743 × 0.9,
    // about 668 Hz. The other variants fall steadily by their step.
    hz *= (variant == 1 && i >= 2) ? 0.9f : g.step;
  }
  // Filtering the finished laugh softens voices and breaths together in one pass.
  synth.LowPass(out, 2800);
  return out;
}

Samples ResultSound(const Synth& synth, int level) {
  assert(level >= 0 && level < 3 && "ResultSound: level 0..2");
  if (level == 0) {
    // At 200 bpm a beat is 0.3 s, so three beats make 0.9 s. The last bell note starts at 0.3 s,
    // is held for 0.75 s and released over 0.2 s, ending at 1.25 s; with loop false the piece
    // grows to keep that tail.
    Arrangement a(synth, 200, 3, false);
    const int bell = a.AddVoice(JingleBell());
    const int bass = a.AddVoice(JingleBass());
    a.Line(bell, {{"C5", 0.5f}, {"E5", 0.5f}, {"G5", 1, 0.9f}});
    a.Line(bass, {{"C4", 2, 0.6f}});
    return a.Take();
  }
  if (level == 1) {
    Arrangement a(synth, 200, 4, false);
    const int bell = a.AddVoice(JingleBell());
    const int lead = a.AddVoice(JingleLead());
    const int bass = a.AddVoice(JingleBass());
    // Four half-beat notes fill two beats, so the long E6 falls on beat 2 together with the lead
    // chord and the bass C4.
    a.Line(bell, {{"C5", 0.5f}, {"E5", 0.5f}, {"G5", 0.5f}, {"C6", 0.5f}, {"E6", 2}});
    a.Chord(lead, {"E5", "G5", "C6"}, 2, 2);
    a.Line(bass, {{"C3", 1}, {"G3", 1}, {"C4", 2}});
    return a.Take();
  }
  Arrangement a(synth, 220, 6, false);
  const int bell = a.AddVoice(JingleBell());
  const int lead = a.AddVoice(JingleLead());
  const int bass = a.AddVoice(JingleBass());
  a.Line(bell, {{"C5", 0.25f}, {"E5", 0.25f}, {"G5", 0.25f}, {"C6", 0.25f}, {"E6", 0.25f}, {"G6", 0.25f}});
  // The first run takes 6 × 0.25 = 1.5 beats, which is where this line, the chord and the bass
  // enter. Their written beats all end at 4.5, so altering one length means adjusting the others.
  a.Line(bell, {{"E6", 0.25f}, {"G6", 0.25f}, {"C7", 2.5f}}, 1.5f);
  a.Chord(lead, {"C5", "E5", "G5", "C6"}, 1.5f, 3);
  a.Line(bass, {{"C3", 0.75f}, {"G3", 0.75f}, {"C4", 1.5f}}, 1.5f);
  // Sparkles over the last chord.
  static constexpr const char* kSparkle[] = {"G6", "E7", "C7", "A6", "D7", "G7"};
  // Positions are in beats, not seconds: the sparkles fall from beat 2.5 to 4.25, inside the
  // chord, about 0.095 s apart at 220 bpm.
  for (int i = 0; i < 6; ++i)
    a.Place(Ping(synth, Hz(kSparkle[i]), 0.12f, 0.25f, 0), 2.5f + 0.35f * static_cast<float>(i), 1);
  return a.Take();
}

Samples NotEnoughCredits(const Synth& synth) {
  struct Wah {
    const char* note;
    float seconds;
  };
  // Each note is a semitone below the last, and the long final one carries the disappointment.
  static constexpr Wah kWahs[4] = {{"G4", 0.32f}, {"F#4", 0.32f}, {"F4", 0.32f}, {"E4", 0.9f}};
  const int rate = synth.SampleRate();
  Samples out;
  float at = 0;
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const float f = Hz(kWahs[i].note);
    // The tone and its lower octave share this envelope, so they swell and die together. The last
    // note gets a longer release as well as vibrato.
    const Envelope env{.attack = 0.03f, .decay = 0.08f, .sustain = 0.8f, .release = last ? 0.3f : 0.08f};
    Samples wah = synth.Tone({.wave = Wave::Triangle,
                              .frequency = f,
                              .endFrequency = f * 0.985f,
                              .seconds = kWahs[i].seconds,
                              .amplitude = 0.6f,
                              .envelope = env,
                              .vibratoRate = last ? 5.5f : 0,
                              .vibratoDepth = last ? 0.35f : 0});
    // The mute opening on each note: the "wah".
    SweptLowPass(wah, 450, 2200, rate);
    // Added after the filter sweep, so the octave below keeps its full body while the upper tone
    // opens.
    AddSteadyTone({.hz = f / 2, .seconds = kWahs[i].seconds, .amplitude = 0.25f, .envelope = env}, rate, wah);
    synth.Mix(out, wah, at);
    // The 0.02 s gap separates the notes, which start at 0, 0.34, 0.68 and 1.02 s.
    at += kWahs[i].seconds + 0.02f;
  }
  return out;
}

Samples UnlockingLevel(const Synth& synth) {
  const int rate = synth.SampleRate();
  Samples out;
  // The lock: click, then clack.
  for (int i = 0; i < 2; ++i) {
    Samples click =
        Noise(synth, 0.025f, {.attack = 0.001f, .decay = 0.005f, .sustain = 0.5f, .release = 0.015f},
              static_cast<uint32_t>(41 + i));
    // The second click is cut lower and has a lower ping, which turns "click" into "clack".
    HighPass(click, i == 0 ? 3000.f : 1500.f, rate);
    LowPass(click, 7000, rate);  // crisp, not harsh
    // The ping goes in after the filters: at 2400 Hz it lies below the first click's 3000 Hz
    // high-pass and would be weakened by it.
    synth.Mix(click, Ping(synth, i == 0 ? 2400.f : 1600.f, 0.012f, 0.4f, 0));
    synth.Mix(out, click, 0.09f * static_cast<float>(i));
  }
  // The chime begins at 0.22 s, after the second click has started at 0.09 s, and its last note
  // enters at 0.43 s.
  static constexpr const char* kChime[] = {"G5", "C6", "E6", "G6"};
  for (int i = 0; i < 4; ++i)
    synth.Mix(out, Ping(synth, Hz(kChime[i]), 0.3f, 0.45f), 0.22f + 0.07f * static_cast<float>(i));
  return out;
}

Samples Yay(const Synth& synth) {
  Arrangement a(synth, 160, 4, false);
  const int bell = a.AddVoice(JingleBell());
  // The four short notes fill the first beat, so E6 starts on beat 1 together with the sung C6
  // below. The extra 0.2 s in that note's length matches the release of the lead envelope.
  a.Line(bell, {{"C5", 0.25f}, {"E5", 0.25f}, {"G5", 0.25f}, {"C6", 0.25f}, {"E6", 1.5f}});
  // A held, singing top note: vibrato needs the Synth.
  Samples sing = synth.Tone({.wave = Wave::Triangle,
                             .frequency = Hz("C6"),
                             .sweep = Sweep::Linear,
                             .seconds = 1.5f * a.BeatSeconds() + 0.2f,
                             .amplitude = 0.3f,
                             .envelope = JingleLead().envelope,
                             .vibratoRate = 6,
                             .vibratoDepth = 0.15f});
  synth.LowPass(sing, 3000);
  a.Place(sing, 1, 1);
  a.Place(Ping(synth, Hz("G6"), 0.15f, 0.3f, 0), 1.5f, 1);
  a.Place(Ping(synth, Hz("C7"), 0.15f, 0.3f, 0), 1.75f, 1);
  return a.Take();
}

Samples CreditBonus(const Synth& synth) {
  struct Coin {
    const char* low;
    const char* high;
  };
  // Each coin leaps up a fourth, and each pair lies a whole tone above the one before.
  static constexpr Coin kCoins[3] = {{"B5", "E6"}, {"C#6", "F#6"}, {"D#6", "G#6"}};
  Samples out;
  for (int i = 0; i < 3; ++i) {
    // Coins start every 0.2 s and their high ping follows 0.07 s later, giving entries at 0, 0.07,
    // 0.2, 0.27, 0.4 and 0.47 s.
    const float at = 0.2f * static_cast<float>(i);
    synth.Mix(out, Ping(synth, Hz(kCoins[i].low), 0.03f, 0.4f, 3, 0.15f), at);
    synth.Mix(out, Ping(synth, Hz(kCoins[i].high), 0.25f, 0.45f, 3, 0.15f), at + 0.07f);
  }
  return out;
}

}  // namespace moxel::audio_detail
