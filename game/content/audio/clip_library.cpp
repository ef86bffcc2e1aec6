/*
 * Sets up the game's sounds as clips that are rendered on demand. Build pairs each name with a
 * recipe, and Maker adds the peak and wraps both in a function that the clip keeps. When run, that
 * function makes a synth, calls the recipe and scales the samples to the peak. All gathers the
 * clips into one list, which PrepareAll walks to render them ahead of use.
 */
#include "game/content/audio/clip_library.h"

#include <string>
#include <utility>

#include "engine/audio/synth.h"
#include "game/content/audio/detail/recipes.h"

namespace moxel {

namespace {

using audio_detail::Samples;

// Peaks: effects leave a little headroom for layering; music sits under the effects.
constexpr float kEffectPeak = 0.8f;
constexpr float kMusicPeak = 0.6f;

// Clips are rendered when first heard (or by PrepareAll): a recipe is a pure function of the
// synth, so when and on which thread it runs changes nothing.
class Maker {
 public:
  // The one rate given here serves every clip this Maker makes.
  explicit Maker(int sampleRate) : rate_(sampleRate) {}

  // A recipe is a callable that takes a const Synth& and returns Samples; it is moved into the
  // clip, so it must own or copy what it captures.
  template <class Recipe>
  ClipLibrary::Clip Effect(std::string name, Recipe recipe) const {
    return Lazy(std::move(name), kEffectPeak, std::move(recipe));
  }
  template <class Recipe>
  ClipLibrary::Clip Music(std::string name, Recipe recipe) const {
    return Lazy(std::move(name), kMusicPeak, std::move(recipe));
  }

 private:
  template <class Recipe>
  ClipLibrary::Clip Lazy(std::string name, float peak, Recipe recipe) const {
    // Copied to a local so that the lambda holds the number and not this: the Maker is gone when
    // Build returns, while the render may run much later.
    const int rate = rate_;
    auto render = [rate, peak, recipe = std::move(recipe)] {
      // Each render makes its own synth, so clips rendered on different threads share none.
      const engine::Synth synth(rate);
      Samples samples = recipe(synth);
      // Scaling comes last, so a recipe has to care only about the balance between its own parts,
      // not about its final loudness.
      engine::Synth::Normalize(samples, peak);
      return samples;
    };
    // The clip gets the same rate as the synth above; if the two differed, its pitch and length
    // would be wrong.
    return engine::AudioClip::MakeLazy(std::move(name), std::move(render), rate);
  }
  int rate_;
};

using S = const engine::Synth&;

}  // namespace

ClipLibrary ClipLibrary::Build(int sampleRate) {
  using namespace audio_detail;
  const Maker m(sampleRate);
  ClipLibrary lib;

  lib.menu01 = m.Music("menu01", [](S s) { return MenuTheme(s); });
  lib.music01 = m.Music("music01", [](S s) { return MorningTune(s); });
  lib.music02 = m.Music("music02", [](S s) { return NightLullaby(s); });
  lib.music03 = m.Music("music03", [](S s) { return WaterTune(s); });
  lib.music04 = m.Music("music04", [](S s) { return SpaceArpeggio(s); });
  lib.music05 = m.Music("music05", [](S s) { return StormGroove(s); });
  lib.music06 = m.Music("music06", [](S s) { return IceTune(s); });

  lib.point = m.Effect("point", [](S s) { return Point(s); });
  lib.scoreCount = m.Effect("scoreCount", [](S s) { return ScoreCount(s); });
  for (int i = 0; i < 3; ++i) {
    // The index is captured by value because the loop is over when the recipe runs; a reference
    // would dangle. It selects the variant, so list position and variant number agree.
    lib.buttonPress.push_back(m.Effect("buttonPress", [i](S s) { return ButtonPress(s, i); }));
    lib.babyLaughs.push_back(m.Effect("babyLaughs", [i](S s) { return BabyLaugh(s, i); }));
    lib.resultSound.push_back(m.Effect("resultSound", [i](S s) { return ResultSound(s, i); }));
  }
  lib.notEnoughCredits = m.Effect("notEnoughCredits", [](S s) { return NotEnoughCredits(s); });
  lib.unlockingLevel = m.Effect("unlockingLevel", [](S s) { return UnlockingLevel(s); });
  lib.yay = m.Effect("yay", [](S s) { return Yay(s); });
  lib.creditBonus = m.Effect("creditBonus", [](S s) { return CreditBonus(s); });
  lib.skinChange = m.Effect("skinChange", [](S s) { return SkinChange(s); });
  lib.takeOff = m.Effect("takeOff", [](S s) { return TakeOff(s); });
  lib.magic = m.Effect("magic", [](S s) { return Magic(s); });

  lib.firstHit = m.Effect("firstHit", [](S s) { return FirstHit(s); });
  lib.hit = m.Effect("hit", [](S s) { return Hit(s); });
  lib.tap = m.Effect("tap", [](S s) { return Tap(s); });
  lib.turn = m.Effect("turn", [](S s) { return Turn(s); });
  lib.drowning = m.Effect("drowning", [](S s) { return Drowning(s); });
  lib.G05_Swipe = m.Effect("G05_Swipe", [](S s) { return CloudSwipe(s); });
  lib.G05_Hit = m.Effect("G05_Hit", [](S s) { return CloudHit(s); });
  lib.G05_LightningHit = m.Effect("G05_LightningHit", [](S s) { return LightningHit(s); });
  lib.G05_StartCharge = m.Effect("G05_StartCharge", [](S s) { return StartCharge(s); });
  lib.G06_SlideTurn = m.Effect("G06_SlideTurn", [](S s) { return SlideTurn(s); });
  lib.G06_IceBreak = m.Effect("G06_IceBreak", [](S s) { return IceBreak(s); });
  lib.G02_Shoot = m.Effect("G02_Shoot", [](S s) { return BubbleShoot(s); });
  lib.G02_BubbleBurst = m.Effect("G02_BubbleBurst", [](S s) { return BubbleBurst(s); });
  // Although it loops, this is an effect and gets the peak of 0.8, not the 0.6 of music.
  lib.G06_SlideLoop = m.Effect("G06_SlideLoop", [](S s) { return SlideLoop(s); });

  lib.whoosh = m.Effect("whoosh", [](S s) { return Whoosh(s); });
  lib.speedUpWarning = m.Effect("speedUpWarning", [](S s) { return SpeedUpWarning(s); });
  // The story mixes in the finished effects, so it holds them and renders them first if needed.
  lib.openingMusic =
      m.Music("openingMusic", [magic = lib.magic, skin = lib.skinChange, off = lib.takeOff](S s) {
        // The captures copy the shared pointers as they stand at that moment, so magic, skinChange
        // and takeOff must be assigned earlier in Build. Captured before that, they would be null
        // here.
        return OpeningStory(s, magic->ToFloat(), skin->ToFloat(), off->ToFloat());
      });
  lib.bearOpeningAnimation = m.Effect("bearOpeningAnimation", [](S s) { return BearOpeningAnimation(s); });
  return lib;
}

std::vector<ClipLibrary::Clip> ClipLibrary::All() const {
  // The list copies shared pointers, not samples. A new clip field has to be added in this method
  // as well, or PrepareAll passes it by and it is rendered only at first use.
  std::vector<Clip> all{menu01, music01, music02, music03, music04, music05, music06, point, scoreCount};
  // Going through pointers avoids copying the three vectors.
  for (const auto* list : {&buttonPress, &babyLaughs, &resultSound})
    all.insert(all.end(), list->begin(), list->end());
  for (const Clip& c : {notEnoughCredits,
                        unlockingLevel,
                        yay,
                        creditBonus,
                        skinChange,
                        takeOff,
                        magic,
                        firstHit,
                        hit,
                        tap,
                        turn,
                        drowning,
                        G05_Swipe,
                        G05_Hit,
                        G05_LightningHit,
                        G05_StartCharge,
                        G06_SlideTurn,
                        G06_IceBreak,
                        G02_Shoot,
                        G02_BubbleBurst,
                        G06_SlideLoop,
                        whoosh,
                        speedUpWarning,
                        openingMusic,
                        bearOpeningAnimation})
    all.push_back(c);
  return all;
}

void ClipLibrary::PrepareAll(const std::atomic<bool>* stop) const {
  // The effects used by openingMusic come before it in this list, so they are ready when its turn
  // comes.
  for (const Clip& c : All()) {
    // Relaxed order is enough, as the flag only asks for an end and announces no other data. A
    // clip already being rendered is finished first, and a null stop means the walk runs to its
    // end.
    if (stop && stop->load(std::memory_order_relaxed)) return;
    c->Prepare();
  }
}

}  // namespace moxel
