// Synth recipes: lengths, levels, envelopes, pitch, notes, filtering and layering.
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_util.h"

namespace engine {
namespace {

using testing::kRate;
using testing::Peak;
using testing::RisingCrossings;
using testing::Rms;

bool AllFinite(const std::vector<float>& s) {
  for (float v : s)
    if (!std::isfinite(v)) return false;
  return true;
}

TEST(Synth, TonesHaveTheirLengthAndLevelAndFadeToZero) {
  const Synth synth;
  struct Case {
    Wave wave;
    float seconds;
    Envelope env;
  };
  // Attack and release add up to 0.5 s here, which is what makes the 0.2 s sine case too short for
  // them.
  const Envelope slow{.attack = 0.2f, .decay = 0.1f, .sustain = 0.5f, .release = 0.3f};
  for (const Case& c : {Case{Wave::Sine, 0.25f, {}}, Case{Wave::Triangle, 1.f, slow},
                        Case{Wave::Square, 0.1f, {}}, Case{Wave::Saw, 0.5f, {}}, Case{Wave::Noise, 0.3f, {}},
                        // Shorter than attack + release: the envelope is squeezed, still audible.
                        Case{Wave::Sine, 0.2f, slow}}) {
    SCOPED_TRACE(::testing::Message() << "wave " << static_cast<int>(c.wave) << " seconds " << c.seconds);
    const auto s = synth.Tone({.wave = c.wave,
                               .frequency = 330,
                               .seconds = c.seconds,
                               .amplitude = 0.6f,
                               .envelope = c.env,
                               .seed = 7});
    // The length is rounded to the nearest sample, not cut. The test also relies on a default
    // Synth running at kRate.
    ASSERT_EQ(s.size(), static_cast<size_t>(std::lround(c.seconds * kRate)));
    EXPECT_TRUE(AllFinite(s));
    EXPECT_LE(Peak(s), 0.6f + 1e-6f);
    // The upper bound alone would pass for a silent tone. This one makes sure that even the
    // squeezed envelope lets the wave be heard.
    EXPECT_GT(Peak(s), 0.2f);
    // Exact zeros at both ends mean a tone starts and stops without a jump, which would be heard
    // as a click.
    EXPECT_EQ(s.front(), 0.f);
    EXPECT_EQ(s.back(), 0.f);
  }
}

// Level takes the time since the note began and how long it was held. With a hold of 1, t 0.2 is
// halfway down the decay from 1 to 0.5, so 0.75, and t 1.2 is halfway through the 0.4 s release
// from 0.5, so 0.25. With a hold of 0.05 the attack only reached 0.5, and 0.2 s later half of that
// is left.
TEST(Synth, EnvelopeShape) {
  const Envelope env{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
  struct Case {
    float t, held, level;
  };
  for (const Case& c :
       {Case{-1, 1, 0}, Case{0, 1, 0}, Case{0.05f, 1, 0.5f}, Case{0.1f, 1, 1}, Case{0.2f, 1, 0.75f},
        Case{0.5f, 1, 0.5f}, Case{1.2f, 1, 0.25f}, Case{1.4f, 1, 0}, Case{9, 1, 0},
        // Let go during the attack: the release starts from where it got to.
        Case{0.05f, 0.05f, 0.5f}, Case{0.25f, 0.05f, 0.25f}}) {
    EXPECT_NEAR(env.Level(c.t, c.held), c.level, 1e-5) << "t " << c.t << " held " << c.held;
  }
  // Stages of zero length must be skipped, not divided by: the level is full at once and zero as
  // soon as the hold is over.
  const Envelope instant{.attack = 0, .decay = 0, .sustain = 1, .release = 0};
  EXPECT_EQ(instant.Level(0, 1), 1.f);
  EXPECT_EQ(instant.Level(1.01f, 1), 0.f);
}

TEST(Synth, SineHasItsFrequency) {
  const Synth synth;
  const auto s = synth.Tone({.frequency = 440, .seconds = 1, .envelope = {.attack = 0, .sustain = 1}});
  // Each cycle crosses zero upwards once, so over one second the count is the frequency. The
  // margin of one allows for a crossing lost at either end.
  EXPECT_NEAR(RisingCrossings(s, 0, s.size()), 440, 1);
  // A sine sustained at amplitude a has an RMS of a / sqrt 2.
  EXPECT_NEAR(Rms(std::vector<float>(s.begin() + 4410, s.begin() + 39690)), 0.5 / std::sqrt(2.0), 2e-3);
}

TEST(Synth, SweepsRunLinearOrExponential) {
  const Synth synth;
  const Envelope flat{.attack = 0, .sustain = 1, .release = 0};
  struct Case {
    Sweep sweep;
    // For this sweep the mean is (200 + 800) / 2 = 500, and the geometric mean is the root of 200
    // * 800, which is 400.
    double middleHz;  // 200 -> 800 Hz: halfway is the mean, or the geometric mean
  };
  for (const Case& c : {Case{Sweep::Linear, 500}, Case{Sweep::Exponential, 400}}) {
    const auto s =
        synth.Tone({.frequency = 200, .endFrequency = 800, .sweep = c.sweep, .seconds = 2, .envelope = flat});
    const int window = kRate / 5;  // 0.2 s around the middle
    // The tone lasts 2 s, so index kRate is its middle. A count over 0.2 s times 5 gives Hz, which
    // makes one crossing worth 5 Hz and the margin two crossings.
    EXPECT_NEAR(RisingCrossings(s, kRate - window / 2, kRate + window / 2) * 5.0, c.middleHz, 10);
    // One bound serves both sweeps. In the first 0.2 s the linear one averages 230 Hz and the
    // exponential one about 215; in the last 0.2 s they average 770 and about 747.
    EXPECT_NEAR(RisingCrossings(s, 0, window) * 5.0, 215, 20);
    EXPECT_NEAR(RisingCrossings(s, 2 * kRate - window, 2 * kRate) * 5.0, 770, 40);
  }
}

TEST(Synth, VibratoWobblesAroundThePitch) {
  const Synth synth;
  const Envelope flat{.attack = 0, .sustain = 1, .release = 0};
  // The plain tone is the yardstick for the wobbly one. At 5 wobbles a second, the first tenth of
  // a second is the upward half of a cycle, so the wobbly tone must fit in more crossings there.
  const auto plain = synth.Tone({.frequency = 440, .seconds = 1, .envelope = flat});
  const auto wobbly =
      synth.Tone({.frequency = 440, .seconds = 1, .envelope = flat, .vibratoRate = 5, .vibratoDepth = 1});
  EXPECT_NEAR(RisingCrossings(wobbly, 0, wobbly.size()), 440, 3);  // whole cycles average out
  EXPECT_NE(plain, wobbly);
  // A quarter cycle in, the pitch is a semitone up.
  EXPECT_GT(RisingCrossings(wobbly, 0, kRate / 10), RisingCrossings(plain, 0, kRate / 10));
}

TEST(Synth, NoiseRepeatsFromItsSeed) {
  const Synth synth;
  const auto a = synth.Tone({.wave = Wave::Noise, .seconds = 0.2f, .seed = 3});
  // Equality is checked sample by sample, so noise has to depend on nothing but its settings and
  // seed, not on earlier calls to the same Synth.
  EXPECT_EQ(a, synth.Tone({.wave = Wave::Noise, .seconds = 0.2f, .seed = 3}));
  EXPECT_NE(a, synth.Tone({.wave = Wave::Noise, .seconds = 0.2f, .seed = 4}));
  EXPECT_TRUE(AllFinite(a));
}

TEST(Synth, NoteNamesAndFrequencies) {
  struct Case {
    const char* name;
    int midi;
  };
  // Octaves start at C and C-1 is 0, so A4 is 12 * 5 + 9 = 69. A leading b is the note B in lower
  // case, while a b after the letter is a flat. G#9 would be 128, past the top of 127, and gives
  // -1 just as rests and malformed names do.
  for (const Case& c : {Case{"A4", 69}, Case{"C4", 60}, Case{"C#4", 61}, Case{"Db4", 61}, Case{"Bb3", 58},
                        Case{"b3", 59}, Case{"C-1", 0}, Case{"G9", 127}, Case{"G#9", -1}, Case{"R", -1},
                        Case{"H2", -1}, Case{"C", -1}, Case{"C#", -1}, Case{"C4x", -1}, Case{"", -1}}) {
    EXPECT_EQ(NoteNumber(c.name), c.midi) << c.name;
  }
  EXPECT_FLOAT_EQ(NoteFrequency(69), 440.f);
  // Twelve semitones down halves the frequency, so 57 is an octave below A4.
  EXPECT_FLOAT_EQ(NoteFrequency(57), 220.f);
  EXPECT_NEAR(NoteFrequency(60), 261.626f, 1e-3);
}

TEST(Synth, MelodiesPlaceNotesOnTheBeat) {
  const Synth synth;
  // 60 beats a minute: one second a beat.
  MelodyDef def{.notes = {{"A4", 1}, {"R", 1}, {69, 0.5f}, {"A5", 0.5f, 0.5f}},
                .tempo = 60,
                .envelope = {.attack = 0.01f, .decay = 0, .sustain = 1, .release = 0.1f},
                .legato = 0.95f};
  const auto s = synth.Melody(def);
  EXPECT_TRUE(AllFinite(s));
  // The last note is held 0.475 s from 2.5 s and rings 0.1 s more, past the last beat.
  EXPECT_EQ(s.size(), static_cast<size_t>(std::lround(3.075 * kRate)));
  // Counts from 0.1 s to 0.7 s, inside the first note's hold of 0.95 s, and divides by the 0.6 s
  // between them to get Hz.
  EXPECT_NEAR(RisingCrossings(s, kRate / 10, kRate * 7 / 10) / 0.6, 440, 3);
  // The first note is held 0.95 s and rings 0.1 s, so it ends at 1.05 s. From 1.1 s to the third
  // note at 2 s the rest must be exactly zero.
  const std::vector<float> rest(s.begin() + kRate * 11 / 10, s.begin() + 2 * kRate);
  EXPECT_EQ(Peak(rest), 0.f);
  EXPECT_NEAR(RisingCrossings(s, 2 * kRate + kRate / 20, 2 * kRate + kRate * 7 / 20) / 0.3, 440, 5);
  // Past the third note's release, only the half-velocity fourth sounds.
  EXPECT_NEAR(Peak(std::vector<float>(s.begin() + kRate * 13 / 5, s.end())), 0.25f, 0.01f);

  // A loopable melody is cut to its beats, exactly 3 s, and the 0.075 s that rang past them is
  // folded back onto the start. Sample 100 lies within that stretch, so it must differ from the
  // plain render.
  def.loopable = true;
  const auto loop = synth.Melody(def);
  ASSERT_EQ(loop.size(), static_cast<size_t>(3 * kRate));
  // The tail that rang past the last beat now sounds over the start.
  EXPECT_NE(loop[100], s[100]);
}

TEST(Synth, TrailingRestsCount) {
  const Synth synth;
  // At 120 beats a minute a beat is half a second, so 1 + 2 beats make 1.5 s, although nothing
  // sounds in the last two.
  const auto s = synth.Melody({.notes = {{"C5", 1}, {"R", 2}}, .tempo = 120});
  EXPECT_EQ(s.size(), static_cast<size_t>(1.5 * kRate));
  EXPECT_TRUE(synth.Melody({}).empty());
}

TEST(Synth, NormalizeSetsThePeak) {
  const Synth synth;
  auto s = synth.Tone({.wave = Wave::Saw, .seconds = 0.3f, .amplitude = 0.13f});
  Synth::Normalize(s, 0.8f);
  EXPECT_NEAR(Peak(s), 0.8f, 1e-6);
  // Silence has a peak of zero, so there is no factor that could lift it to 0.8. It must come back
  // unchanged rather than as NaN.
  std::vector<float> quiet(100, 0.f);
  Synth::Normalize(quiet, 0.8f);
  EXPECT_EQ(quiet, std::vector<float>(100, 0.f));
}

TEST(Synth, LowPassKeepsLowsAndSoftensHighs) {
  const Synth synth;
  const Envelope flat{.attack = 0, .sustain = 1, .release = 0};
  auto low = synth.Tone({.frequency = 200, .seconds = 0.5f, .envelope = flat});
  auto high = synth.Tone({.frequency = 8000, .seconds = 0.5f, .envelope = flat});
  const double lowBefore = Rms(low), highBefore = Rms(high);
  synth.LowPass(low, 1000);
  synth.LowPass(high, 1000);
  EXPECT_GT(Rms(low) / lowBefore, 0.9);
  // 8000 Hz is three octaves above the cutoff. A filter falling 6 dB an octave would leave about
  // an eighth, so this bound demands a steeper one.
  EXPECT_LT(Rms(high) / highBefore, 0.05);
  EXPECT_TRUE(AllFinite(high));
}

TEST(Synth, MixLayersAtAnOffsetAndGrows) {
  // At 100 samples a second, 0.08 s is index 8. The layer of 2 at half gain adds 1: samples 8 and
  // 9 rise to 2, and the three past the old end are appended as 1, giving 13 in all.
  const Synth synth(100);
  std::vector<float> into(10, 1.f);
  synth.Mix(into, std::vector<float>(5, 2.f), 0.08f, 0.5f);
  EXPECT_EQ(into, (std::vector<float>{1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1}));
  EXPECT_EQ(synth.Silence(0.25f).size(), 25u);
  auto clip = synth.Clip("beep", synth.Silence(0.5f));
  EXPECT_EQ(clip->sampleRate(), 100);
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
}

}  // namespace
}  // namespace engine
