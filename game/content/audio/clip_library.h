// ClipLibrary: every sound and music loop of the game, synthesized from short recipes (soft sine
// and triangle voices with envelopes, filtered noise for whooshes and hits). A clip is rendered
// when first needed (played, measured) or by PrepareAll, whichever comes first; the samples are
// the same either way. Each clip's name() is its field's name; the clips of a list all carry the
// list's name.
//
//   moxel::ClipLibrary clips = moxel::ClipLibrary::Build();  // renders nothing yet
//   soundManager.AssignClips(clips);
//   curtainSource.SetClip(clips.whoosh);
//
// Effects peak at about 0.8, music at about 0.6. Music loops (menu01, music01 .. music06) are a
// whole number of bars whose ringing tails continue over their start, so they loop seamlessly.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace moxel {

struct ClipLibrary {
  using Clip = std::shared_ptr<engine::AudioClip>;

  // Music loops, 14.5-18 s each.
  Clip menu01;   // warm friendly theme, F major
  Clip music01;  // game 1: bright morning tune
  Clip music02;  // game 2: calm night lullaby in three
  Clip music03;  // game 3: bouncy water tune
  Clip music04;  // game 4: spacey arpeggios with echoes
  Clip music05;  // game 5: stormy minor groove
  Clip music06;  // game 6: cool icy bells

  // Interface and results effects.
  Clip point;                     // soft pop, 0.15 s
  Clip scoreCount;                // light tick of the results count, 0.06 s
  std::vector<Clip> buttonPress;  // 3 soft button bloops, 0.1 s
  std::vector<Clip> babyLaughs;   // 3 wobbly giggles, 0.6-0.9 s
  std::vector<Clip> resultSound;  // 3 jingles of rising joy, 1.2-2 s, index 0 (small) .. 2 (big)
  Clip notEnoughCredits;          // sad descending "wah wah", 1.9 s
  Clip unlockingLevel;            // click of a lock and a rising chime, 1.5 s
  Clip yay;                       // rising arpeggio of a new record, 1.7 s
  Clip creditBonus;               // a cascade of coin dings, 1.3 s
  Clip skinChange;                // swirl up into sparkles, 1.2 s
  Clip takeOff;                   // rising sweep with air, 1.5 s
  Clip magic;                     // sparkly shimmer, 1.85 s

  // Bear and mini-game effects.
  Clip firstHit;          // deep thud, 0.38 s
  Clip hit;               // crunchy noise burst, 0.22 s
  Clip tap;               // small wing-flap chirp, 0.09 s
  Clip turn;              // quick swish, 0.2 s
  Clip drowning;          // sinking bubbles, 1.2 s
  Clip G05_Swipe;         // airy swipe, 0.3 s
  Clip G05_Hit;           // soft cloud "poof", 0.35 s
  Clip G05_LightningHit;  // electric zap, 0.5 s
  Clip G05_StartCharge;   // charge-up rising wobble, 0.8 s
  Clip G06_SlideTurn;     // icy swish with a glint, 0.25 s
  Clip G06_IceBreak;      // cracks and glassy shards, 0.65 s
  Clip G02_Shoot;         // an enemy's shot, a soft falling "pew", 0.22 s
  Clip G02_BubbleBurst;   // the defence bubble's pop and splash, 0.45 s
  Clip G06_SlideLoop;     // soft hiss of the ice slide, a seamless 2 s loop

  // Scene sounds.
  Clip whoosh;                // the transition curtain's whoosh, 0.7 s
  Clip speedUpWarning;        // two-tone alert of a speed-up, 0.75 s
  Clip openingMusic;          // the opening cinematic's story track, 44 s (started 0.5 s into the scene)
  Clip bearOpeningAnimation;  // playful boings while the bear performs in the opening, 3 s

  // Every clip at sampleRate Hz (typically 44100; the mixer resamples to the device), each
  // rendered on first need.
  static ClipLibrary Build(int sampleRate = 44100);
  // Every clip of the library, the lists' clips included (41).
  std::vector<Clip> All() const;
  // Renders every clip not rendered yet (about 60 ms in a release build); safe on another
  // thread while the game plays, which then waits only for a clip it needs at that moment. Stops
  // between two clips once *stop turns true.
  void PrepareAll(const std::atomic<bool>* stop = nullptr) const;
};

}  // namespace moxel
