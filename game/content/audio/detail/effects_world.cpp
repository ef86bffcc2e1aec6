// Bear, mini-game and scene effects: hits, flaps, swishes, magic, the curtain and the opening.
#include <cstdint>

#include "game/content/audio/detail/recipes.h"

namespace moxel::audio_detail {

using engine::Envelope;
using engine::Sweep;
using engine::Synth;
using engine::Wave;

namespace {

// Holds every `hold`-th sample for `hold` samples: a gritty, crunchy grain for noise.
void Grit(Samples& s, int hold) {
  // Works in place because the sample read is the first of its block, which is assigned to itself
  // before the rest copy it: with hold 4, samples 5, 6 and 7 all become sample 4. A short last
  // block needs no special case. hold must be at least 1, since 0 would divide by zero; 1 changes
  // nothing.
  for (size_t i = 0; i < s.size(); ++i) s[i] = s[i - i % static_cast<size_t>(hold)];
}

// Small, deterministic scatter for sparkle timings and pitches (0..1).
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed) {}
  // A linear congruential step whose unsigned overflow wraps by definition, so a seed gives the
  // same series on every run. Each call moves the state on, so an extra draw shifts all the later
  // values.
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // Keeps the upper 24 bits, which vary better than the low ones and fit a float exactly, and
    // divides by 2^24, so the result stays below 1. Seed 5 gives 0.238 first.
    return static_cast<float>(state_ >> 8) / 16777216.f;
  }

 private:
  uint32_t state_;
};

// A springy "boing": triangle sliding from hz to hz × rise with a fast wobble.
Samples Boing(const Synth& synth, float hz, float rise, float seconds) {
  // The release is half the length, so short and long boings keep the same shape. A rise of 3
  // takes 150 Hz to 450 Hz.
  Samples s =
      synth.Tone({.wave = Wave::Triangle,
                  .frequency = hz,
                  .endFrequency = hz * rise,
                  .seconds = seconds,
                  .amplitude = 0.5f,
                  .envelope = {.attack = 0.005f, .decay = 0.05f, .sustain = 0.7f, .release = seconds * 0.5f},
                  .vibratoRate = 16,
                  .vibratoDepth = 1});
  synth.LowPass(s, 3000);
  return s;
}

}  // namespace

Samples SkinChange(const Synth& synth) {
  // The sweep climbs two octaves, from 300 to 1200 Hz, and leads into the sparkles.
  Samples out = synth.Tone({.wave = Wave::Sine,
                            .frequency = 300,
                            .endFrequency = 1200,
                            .seconds = 0.5f,
                            .amplitude = 0.5f,
                            .envelope = {.attack = 0.05f, .decay = 0.1f, .sustain = 0.8f, .release = 0.15f},
                            .vibratoRate = 8,
                            .vibratoDepth = 1});
  static constexpr const char* kSparkle[] = {"C6", "D6", "E6", "G6", "A6", "C7"};
  // Pings start from 0.3 to 0.75 s, so the first ones overlap the end of the 0.5 s sweep and the
  // rest carry on after it.
  for (int i = 0; i < 6; ++i)
    synth.Mix(out, Ping(synth, Hz(kSparkle[i]), 0.12f, 0.35f), 0.3f + 0.09f * static_cast<float>(i));
  return out;
}

Samples TakeOff(const Synth& synth) {
  const int rate = synth.SampleRate();
  Samples out = synth.Tone({.wave = Wave::Triangle,
                            .frequency = 110,
                            .endFrequency = 880,
                            .seconds = 1.3f,
                            .amplitude = 0.5f,
                            .envelope = {.attack = 0.15f, .decay = 0.2f, .sustain = 0.8f, .release = 0.3f},
                            .vibratoRate = 6,
                            .vibratoDepth = 0.2f});
  // Filtered before the air is mixed in; the other way round, this would also dull the air, whose
  // band rises to 4000 Hz.
  synth.LowPass(out, 3500);
  // The air is set 0.15 s longer than the tone, so the sound ends on wind.
  Samples air = Noise(synth, 1.45f, {.attack = 0.3f, .decay = 0.2f, .sustain = 0.7f, .release = 0.5f}, 51);
  SweptBandPass(air, 400, 4000, 0.5f, rate);
  synth.Mix(out, air, 0, 0.35f);
  return out;
}

Samples Magic(const Synth& synth) {
  const int rate = synth.SampleRate();
  // A soft, trembling chord under the sparkles.
  Samples out;
  // Both notes are added into the same buffer, which starts out empty, and form an open fifth.
  for (const char* note : {"C6", "G6"}) {
    AddSteadyTone({.hz = Hz(note),
                   .seconds = 1.8f,
                   .amplitude = 0.12f,
                   .envelope = {.attack = 0.4f, .decay = 0.2f, .sustain = 0.8f, .release = 0.8f}},
                  rate, out);
  }
  // Has to come before the sparkles are mixed in, or they would tremble with the chord.
  Tremolo(out, 7, 0.4f, rate);
  static constexpr const char* kPentatonic[] = {"C6", "D6", "E6", "G6", "A6", "C7",
                                                "D7", "E7", "G7", "A7", "C8"};
  // The fixed seed makes the effect identical on each call. Every sparkle takes three draws in a
  // set order: pitch, time, then the value passed to Ping. They stand in separate statements
  // because C++ leaves the order of evaluation among call arguments open.
  Scatter scatter(5);
  for (int i = 0; i < 18; ++i) {
    // Rising on the whole, scattered in detail.
    const float u = static_cast<float>(i) / 17.f;
    // The 7 and the 4 together span the eleven names of kPentatonic, so raising either needs a
    // longer table. The first sparkle gives 0 + 0.238 × 4 = 0.95, which is cut to index 0, C6;
    // later ones start from a higher base and may still step back a little.
    const int step = static_cast<int>(u * 7 + scatter.Next() * 4);
    // The even spread over 1.3 s is shifted by less than 0.05 s, so the sparkles don't tick like a
    // clock.
    const float at = u * 1.3f + scatter.Next() * 0.05f;
    synth.Mix(out, Ping(synth, Hz(kPentatonic[step]), 0.12f + 0.1f * scatter.Next(), 0.3f, 2.76f, 0.15f), at);
  }
  Samples shimmer = Noise(synth, 1.6f, {.attack = 0.3f, .decay = 0.2f, .sustain = 0.6f, .release = 0.8f}, 53);
  SweptBandPass(shimmer, 6000, 7000, 0.3f, rate);
  // The shimmer trembles faster than the chord, 13 against 7 times a second, so the two don't
  // pulse as one.
  Tremolo(shimmer, 13, 0.6f, rate);
  synth.Mix(out, shimmer, 0, 0.15f);
  return out;
}

Samples FirstHit(const Synth& synth) {
  // The weight of the blow is this drop from 160 to 45 Hz; the noise adds the contact at its
  // start.
  Samples out = synth.Tone({.wave = Wave::Sine,
                            .frequency = 160,
                            .endFrequency = 45,
                            .seconds = 0.38f,
                            .amplitude = 1,
                            .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0.4f, .release = 0.2f}});
  Samples body =
      Noise(synth, 0.12f, {.attack = 0.001f, .decay = 0.03f, .sustain = 0.3f, .release = 0.08f}, 61);
  synth.LowPass(body, 600);
  // A 600 Hz low-pass takes away much of the noise's energy, and the gain above 1 gives part of it
  // back.
  synth.Mix(out, body, 0, 1.5f);
  return out;
}

Samples Hit(const Synth& synth) {
  const int rate = synth.SampleRate();
  Samples out =
      Noise(synth, 0.22f, {.attack = 0.001f, .decay = 0.05f, .sustain = 0.35f, .release = 0.12f}, 67);
  // Holding samples makes hard steps with new high frequencies, so it comes before the low-pass,
  // which then rounds them off as the sound dies. Swapping the two would leave the steps raw.
  Grit(out, 6);
  SweptLowPass(out, 6000, 900, rate);
  Tremolo(out, 70, 0.5f, rate);
  // Mixed in after the grain and the 70 Hz flutter, so the falling tone stays smooth beneath them.
  synth.Mix(out,
            synth.Tone({.wave = Wave::Triangle,
                        .frequency = 240,
                        .endFrequency = 90,
                        .seconds = 0.15f,
                        .amplitude = 0.4f,
                        .envelope = {.attack = 0.001f, .decay = 0.04f, .sustain = 0.4f, .release = 0.08f}}));
  return out;
}

Samples Tap(const Synth& synth) {
  Samples out =
      Noise(synth, 0.09f, {.attack = 0.005f, .decay = 0.02f, .sustain = 0.5f, .release = 0.05f}, 71);
  SweptBandPass(out, 1200, 2600, 0.6f, synth.SampleRate());
  // The chirp starts 0.015 s in, just behind the front of the noise, and is set to end at 0.075 s,
  // inside its 0.09 s.
  synth.Mix(out,
            synth.Tone({.wave = Wave::Sine,
                        .frequency = 1100,
                        .endFrequency = 1700,
                        .seconds = 0.06f,
                        .amplitude = 0.4f,
                        .envelope = {.attack = 0.002f, .decay = 0.02f, .sustain = 0.5f, .release = 0.03f}}),
            0.015f);
  return out;
}

Samples Turn(const Synth& synth) {
  Samples out = Noise(synth, 0.2f, {.attack = 0.04f, .decay = 0.04f, .sustain = 0.7f, .release = 0.12f}, 73);
  // The band moves up through the noise, which gives the sense of motion; the quiet tone rises
  // along with it and is set to end at 0.15 s, before the noise does.
  SweptBandPass(out, 700, 3200, 0.6f, synth.SampleRate());
  synth.Mix(out,
            synth.Tone({.wave = Wave::Triangle,
                        .frequency = 520,
                        .endFrequency = 780,
                        .seconds = 0.12f,
                        .amplitude = 0.15f,
                        .envelope = {.attack = 0.02f, .decay = 0.03f, .sustain = 0.6f, .release = 0.06f}}),
            0.03f);
  return out;
}

Samples Drowning(const Synth& synth) {
  Samples out = synth.Tone({.wave = Wave::Sine,
                            .frequency = 320,
                            .endFrequency = 110,
                            .seconds = 1.2f,
                            .amplitude = 0.25f,
                            .envelope = {.attack = 0.05f, .decay = 0.2f, .sustain = 0.6f, .release = 0.5f},
                            .vibratoRate = 11,
                            .vibratoDepth = 1.2f});
  // A fixed seed, so the bubbles fall at the same uneven times on every call.
  Scatter scatter(9);
  float hz = 900;
  for (int i = 0; i < 10; ++i) {
    // The shift stays under 0.04 s against a step of 0.11 s, so bubbles never swap places. The
    // last starts before 1.03 s, while the sinking tone is still sounding.
    const float at = 0.11f * static_cast<float>(i) + 0.04f * scatter.Next();
    synth.Mix(out,
              synth.Tone({.wave = Wave::Sine,
                          .frequency = hz,
                          .endFrequency = hz * 1.7f,
                          .seconds = 0.06f,
                          .amplitude = 0.5f - 0.02f * static_cast<float>(i),
                          .envelope = {.attack = 0.003f, .decay = 0.02f, .sustain = 0.6f, .release = 0.03f}}),
              at);
    // Every bubble chirps upward, but each starts lower than the last: from 900 Hz down to about
    // 257 Hz for the tenth, as the amplitude falls from 0.5 to 0.32.
    hz *= 0.87f;
  }
  return out;
}

Samples CloudSwipe(const Synth& synth) {
  Samples out = Noise(synth, 0.3f, {.attack = 0.05f, .decay = 0.05f, .sustain = 0.7f, .release = 0.2f}, 79);
  // A wide upward sweep of the band with no tone beneath it, so the swipe stays airy and has no
  // pitch.
  SweptBandPass(out, 600, 5000, 0.45f, synth.SampleRate());
  return out;
}

Samples CloudHit(const Synth& synth) {
  Samples out = Noise(synth, 0.35f, {.attack = 0.005f, .decay = 0.1f, .sustain = 0.4f, .release = 0.2f}, 83);
  // The closing filter muffles the noise as it fades, a soft puff where CloudSwipe opens upward;
  // the tone falling an octave gives it some weight.
  SweptLowPass(out, 2500, 300, synth.SampleRate());
  synth.Mix(out,
            synth.Tone({.wave = Wave::Sine,
                        .frequency = 260,
                        .endFrequency = 130,
                        .seconds = 0.2f,
                        .amplitude = 0.4f,
                        .envelope = {.attack = 0.003f, .decay = 0.05f, .sustain = 0.5f, .release = 0.1f}}));
  return out;
}

Samples LightningHit(const Synth& synth) {
  const int rate = synth.SampleRate();
  Samples out = synth.Tone({.wave = Wave::Triangle,
                            .frequency = 1800,
                            .endFrequency = 80,
                            .seconds = 0.35f,
                            .amplitude = 0.5f,
                            .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.6f, .release = 0.2f},
                            .vibratoRate = 45,
                            .vibratoDepth = 3});
  Samples crackle =
      Noise(synth, 0.5f, {.attack = 0.001f, .decay = 0.1f, .sustain = 0.4f, .release = 0.35f}, 89);
  // The order matters: the grain is made first, the high-pass then keeps its sharp part and leaves
  // the lows to the thump below, and the tremolo chops the result into sparks.
  Grit(crackle, 4);
  HighPass(crackle, 1500, rate);
  Tremolo(crackle, 90, 0.7f, rate);
  synth.Mix(out, crackle, 0, 0.6f);
  synth.Mix(out,
            synth.Tone({.wave = Wave::Sine,
                        .frequency = 90,
                        .endFrequency = 40,
                        .seconds = 0.3f,
                        .amplitude = 0.6f,
                        .envelope = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.4f, .release = 0.18f}}));
  // Runs over the whole mix, since the held samples of the crackle and the high start of the zap
  // both have harsh tops. The crackle is the longest layer and forms the tail.
  synth.LowPass(out, 7000);
  return out;
}

Samples StartCharge(const Synth& synth) {
  Samples out = synth.Tone({.wave = Wave::Triangle,
                            .frequency = 180,
                            .endFrequency = 720,
                            .seconds = 0.8f,
                            .amplitude = 0.5f,
                            .envelope = {.attack = 0.3f, .decay = 0.1f, .sustain = 0.9f, .release = 0.15f},
                            .vibratoRate = 9,
                            .vibratoDepth = 0.5f});
  // Runs an octave above the main tone all the way, 360 to 1440 over 180 to 720 Hz, with the same
  // length and envelope. Change the sweep or timing of one and the other has to follow.
  synth.Mix(out,
            synth.Tone({.wave = Wave::Sine,
                        .frequency = 360,
                        .endFrequency = 1440,
                        .seconds = 0.8f,
                        .amplitude = 0.15f,
                        .envelope = {.attack = 0.3f, .decay = 0.1f, .sustain = 0.9f, .release = 0.15f}}));
  // Applied after mixing, so both tones pulse together.
  Tremolo(out, 12, 0.3f, synth.SampleRate());
  return out;
}

Samples SlideTurn(const Synth& synth) {
  Samples out = Noise(synth, 0.25f, {.attack = 0.03f, .decay = 0.04f, .sustain = 0.6f, .release = 0.15f}, 97);
  SweptBandPass(out, 2000, 6000, 0.5f, synth.SampleRate());
  Samples glint =
      synth.Tone({.wave = Wave::Sine,
                  .frequency = 2600,
                  .endFrequency = 3400,
                  .seconds = 0.15f,
                  .amplitude = 0.2f,
                  .envelope = {.attack = 0.005f, .decay = 0.02f, .sustain = 0.8f, .release = 0.06f}});
  // Shapes the glint by itself; after the mix it would act on the noise of the runners too.
  Ring(glint, 0.06f, synth.SampleRate());
  synth.Mix(out, glint, 0.03f);
  return out;
}

Samples IceBreak(const Synth& synth) {
  const int rate = synth.SampleRate();
  Samples out =
      Noise(synth, 0.28f, {.attack = 0.001f, .decay = 0.05f, .sustain = 0.4f, .release = 0.2f}, 101, 0.5f);
  // Roughens the noise before the closing low-pass, so the crunch is strongest at the start and
  // dulls as the ice settles.
  Grit(out, 3);
  SweptLowPass(out, 4000, 700, rate);
  // Times and gains are read in pairs by the loop below, so both tables need five entries. The
  // uneven gaps and falling gains make the ice give way in pieces.
  static constexpr float kCrackAt[5] = {0, 0.035f, 0.09f, 0.16f, 0.26f};
  static constexpr float kCrackGain[5] = {1, 0.7f, 0.8f, 0.5f, 0.4f};
  for (int i = 0; i < 5; ++i) {
    Samples crack =
        Noise(synth, 0.03f, {.attack = 0.0005f, .decay = 0.005f, .sustain = 0.6f, .release = 0.02f},
              static_cast<uint32_t>(103 + i));
    // The two filters leave a band from 2500 to 8000 Hz, which sets the cracks apart from the
    // duller crunch under them.
    HighPass(crack, 2500, rate);
    LowPass(crack, 8000, rate);  // crisp, not harsh
    Ring(crack, 0.008f, rate);
    synth.Mix(out, crack, kCrackAt[i], kCrackGain[i]);
  }
  static constexpr float kShardHz[4] = {2800, 3500, 4200, 5100};
  // Shards climb in pitch at even steps from 0.05 to 0.305 s, so the last one enters after the
  // 0.28 s crunch is over.
  for (int i = 0; i < 4; ++i)
    synth.Mix(out, Ping(synth, kShardHz[i], 0.1f, 0.25f, 2.76f, 0.3f),
              0.05f + 0.085f * static_cast<float>(i));
  return out;
}

// A soft hiss of runners on ice with a slow swell, 2 s. The tail is cross-faded over the head,
// so the clip loops without a seam.
Samples SlideLoop(const Synth& synth) {
  const int rate = synth.SampleRate();
  constexpr float kSeconds = 2, kFade = 0.4f;
  // Makes 2.4 s of level noise: the 2 s clip plus the 0.4 s tail for the cross-fade. The
  // millisecond attack and release land where the fade gives them almost no weight, so they leave
  // no dip.
  Samples raw = Noise(synth, kSeconds + kFade,
                      {.attack = 0.001f, .decay = 0, .sustain = 1, .release = 0.001f}, 109, 0.6f);
  // Filters and tremolo run before the cut, so the tail carries straight on from the clip's end.
  HighPass(raw, 900, rate);
  LowPass(raw, 5200, rate);
  // This comes to 1 Hz, two cycles in 2 s, so the swell is at the same point in the head and in
  // the tail laid over it. A rate that left half a cycle over would make the loudness jump at the
  // seam.
  Tremolo(raw, 1.f / kSeconds * 2, 0.35f, rate);  // whole cycles in the loop
  const size_t n = static_cast<size_t>(kSeconds * static_cast<float>(rate));
  const size_t fade = static_cast<size_t>(kFade * static_cast<float>(rate));
  Samples out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 the weight is 0 and the output is raw[n], the sample that follows the clip's last
    // one, raw[n - 1]; that is what hides the seam. By the end of the fade the weight nears 1 and
    // the head runs on unmixed. raw must hold at least n + fade samples.
    out[i] = raw[i] * w + raw[n + i] * (1 - w);
  }
  return out;
}

Samples Whoosh(const Synth& synth) {
  // The slow attack and long release take up nearly all of the 0.7 s, so the sound passes by
  // without a hard edge.
  Samples out = Noise(synth, 0.7f, {.attack = 0.3f, .decay = 0.05f, .sustain = 0.9f, .release = 0.35f}, 107);
  SweptBandPass(out, 250, 2600, 0.5f, synth.SampleRate());
  synth.LowPass(out, 5000);
  return out;
}

Samples SpeedUpWarning(const Synth& synth) {
  Samples out;
  for (int i = 0; i < 2; ++i) {
    // Each pair is set to take 0.13 + 0.22 = 0.35 s, so starting the second at 0.4 s leaves a
    // short breath between them. Longer beeps need a wider step.
    const float at = 0.4f * static_cast<float>(i);
    for (int k = 0; k < 2; ++k) {
      const float seconds = k == 0 ? 0.12f : 0.22f;
      Samples beep =
          SteadyTone({.wave = Wave::Triangle,
                      .hz = Hz(k == 0 ? "A5" : "E6"),
                      .seconds = seconds,
                      .amplitude = 0.5f,
                      .envelope = {.attack = 0.01f, .decay = 0.05f, .sustain = 0.7f, .release = 0.06f}},
                     synth.SampleRate());
      LowPass(beep, 5000, synth.SampleRate());
      // The upper beep, a fifth higher, starts 0.01 s after the set end of the 0.12 s lower one,
      // so the two stay distinct.
      synth.Mix(out, beep, at + (k == 0 ? 0 : 0.13f));
    }
  }
  return out;
}

Samples BearOpeningAnimation(const Synth& synth) {
  // The scene is a fixed timeline in seconds: boing at 0, pop at 0.35, boing at 0.55, whistle at
  // 0.95, four steps from 1.45, big boing at 2.3 and last pop at 2.82. Nothing is worked out from
  // the length of the sound before, so stretching one means moving the later ones by hand.
  Samples out = Boing(synth, 150, 3, 0.25f);
  synth.Mix(out, Point(synth), 0.35f, 0.6f);
  synth.Mix(out, Boing(synth, 180, 3, 0.25f), 0.55f);
  // A slide whistle down.
  synth.Mix(out,
            synth.Tone({.wave = Wave::Sine,
                        .frequency = Hz("G6"),
                        .endFrequency = Hz("C5"),
                        .seconds = 0.4f,
                        .amplitude = 0.4f,
                        .envelope = {.attack = 0.02f, .decay = 0.05f, .sustain = 0.8f, .release = 0.1f},
                        .vibratoRate = 6,
                        .vibratoDepth = 0.3f}),
            0.95f);
  static constexpr const char* kSteps[4] = {"C5", "E5", "G5", "C6"};
  // The steps climb a C major chord at 1.45, 1.65, 1.85 and 2.05 s, answering the whistle that has
  // just slid down to C5.
  for (int i = 0; i < 4; ++i)
    synth.Mix(out, Ping(synth, Hz(kSteps[i]), 0.15f, 0.45f, 4, 0.12f), 1.45f + 0.2f * static_cast<float>(i));
  // The biggest jump, 120 to 720 Hz over 0.45 s, is set to end at 2.75 s, just before the closing
  // pop.
  synth.Mix(out, Boing(synth, 120, 6, 0.45f), 2.3f);
  synth.Mix(out, Point(synth), 2.82f, 0.7f);
  return out;
}

}  // namespace moxel::audio_detail
