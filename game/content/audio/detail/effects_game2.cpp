// The bubble defence's own effects: the enemies' shot and the defence bubble's burst.
#include "game/content/audio/detail/recipes.h"

namespace moxel::audio_detail {

using engine::Synth;
using engine::Wave;

Samples BubbleShoot(const Synth& synth) {
  // A soft falling "pew" with a breath of air.
  Samples out =
      synth.Tone({.wave = Wave::Triangle,
                  .frequency = 1250,
                  .endFrequency = 420,
                  .seconds = 0.22f,
                  .amplitude = 0.35f,
                  .envelope = {.attack = 0.004f, .decay = 0.05f, .sustain = 0.5f, .release = 0.12f}});
  synth.LowPass(out, 2800);
  Samples air =
      Noise(synth, 0.16f, {.attack = 0.002f, .decay = 0.04f, .sustain = 0.3f, .release = 0.1f}, 211, 0.2f);
  SweptBandPass(air, 3000, 900, 0.6f, synth.SampleRate());
  synth.Mix(out, air);
  return out;
}

Samples BubbleBurst(const Synth& synth) {
  // A round pop: a quick upward blip, a wet splash, then droplets falling away.
  Samples out =
      synth.Tone({.wave = Wave::Sine,
                  .frequency = 240,
                  .endFrequency = 900,
                  .seconds = 0.09f,
                  .amplitude = 0.6f,
                  .envelope = {.attack = 0.002f, .decay = 0.03f, .sustain = 0.6f, .release = 0.04f}});
  Samples splash =
      Noise(synth, 0.4f, {.attack = 0.003f, .decay = 0.08f, .sustain = 0.35f, .release = 0.25f}, 223);
  SweptLowPass(splash, 5000, 500, synth.SampleRate());
  synth.Mix(out, splash, 0.02f, 0.6f);
  static constexpr float kDrops[] = {1400, 1100, 1650, 900, 1250};
  for (int i = 0; i < 5; ++i)
    synth.Mix(out, Ping(synth, kDrops[i], 0.05f, 0.3f, 0), 0.1f + 0.07f * static_cast<float>(i));
  return out;
}

}  // namespace moxel::audio_detail
