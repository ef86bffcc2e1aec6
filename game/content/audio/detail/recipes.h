// The recipes behind every clip of the library. Each returns raw samples at the synth's rate;
// the library normalises and names them.
#pragma once

#include "engine/audio/synth.h"
#include "game/content/audio/detail/sound_tools.h"

namespace moxel::audio_detail {

// Hz of a note name ("A4" -> 440).
float Hz(const char* note);
// Noise shaped by env, `seconds` long, peak `amplitude`.
Samples Noise(const engine::Synth& synth, float seconds, const engine::Envelope& env, uint32_t seed,
              float amplitude = 0.8f);

// A struck sine that fades over `ring` seconds (time constant, typically 0.1-0.5), with an
// optional upper partial at `overtone` × hz (2 = octave, 2.76 = glassy, 0 = none).
Samples Ping(const engine::Synth& synth, float hz, float ring, float amplitude = 0.5f, float overtone = 2,
             float overtoneGain = 0.2f);

// Percussion for the music: all short and soft.
Samples Kick(const engine::Synth& synth);    // round low thump, 0.22 s
Samples Tick(const engine::Synth& synth);    // airy hi-hat tick, 0.04 s
Samples Snare(const engine::Synth& synth);   // soft brushed snare, 0.16 s
Samples Shaker(const engine::Synth& synth);  // shaker grain, 0.07 s
Samples Bubble(const engine::Synth& synth);  // rising water blip, 0.07 s
Samples Rumble(const engine::Synth& synth);  // distant thunder swell, 2 s

// Interface and results effects.
Samples Point(const engine::Synth& synth);
Samples ScoreCount(const engine::Synth& synth);
Samples ButtonPress(const engine::Synth& synth, int variant);  // variant 0..2
Samples BabyLaugh(const engine::Synth& synth, int variant);    // variant 0..2
Samples ResultSound(const engine::Synth& synth, int level);    // level 0..2, rising joy
Samples NotEnoughCredits(const engine::Synth& synth);
Samples UnlockingLevel(const engine::Synth& synth);
Samples Yay(const engine::Synth& synth);
Samples CreditBonus(const engine::Synth& synth);
Samples SkinChange(const engine::Synth& synth);
Samples TakeOff(const engine::Synth& synth);
Samples Magic(const engine::Synth& synth);

// Bear and mini-game effects.
Samples FirstHit(const engine::Synth& synth);
Samples Hit(const engine::Synth& synth);
Samples Tap(const engine::Synth& synth);
Samples Turn(const engine::Synth& synth);
Samples Drowning(const engine::Synth& synth);
Samples CloudSwipe(const engine::Synth& synth);
Samples CloudHit(const engine::Synth& synth);
Samples LightningHit(const engine::Synth& synth);
Samples StartCharge(const engine::Synth& synth);
Samples SlideTurn(const engine::Synth& synth);
Samples IceBreak(const engine::Synth& synth);
Samples BubbleShoot(const engine::Synth& synth);  // game 2: an enemy's shot
Samples BubbleBurst(const engine::Synth& synth);  // game 2: the defence bubble bursting
Samples SlideLoop(const engine::Synth& synth);  // seamless loop

// Scene sounds.
Samples Whoosh(const engine::Synth& synth);
Samples SpeedUpWarning(const engine::Synth& synth);
Samples BearOpeningAnimation(const engine::Synth& synth);

// Music loops, a whole number of bars each.
Samples MenuTheme(const engine::Synth& synth);
Samples MorningTune(const engine::Synth& synth);    // game 1
Samples NightLullaby(const engine::Synth& synth);   // game 2
Samples WaterTune(const engine::Synth& synth);      // game 3
Samples SpaceArpeggio(const engine::Synth& synth);  // game 4
Samples StormGroove(const engine::Synth& synth);    // game 5
Samples IceTune(const engine::Synth& synth);        // game 6
// The opening cinematic's 44 s story: intro, happy theme, sad turn, magic, triumph and take-off,
// with the magic, skin-change and take-off effects heard at their moments of the story.
Samples OpeningStory(const engine::Synth& synth, const Samples& magic, const Samples& skinChange,
                     const Samples& takeOff);

}  // namespace moxel::audio_detail
