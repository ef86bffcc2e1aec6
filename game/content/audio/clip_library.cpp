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

class Maker {
 public:
  explicit Maker(int sampleRate) : synth(sampleRate) {}

  ClipLibrary::Clip Effect(std::string name, Samples samples) const {
    return Finish(std::move(name), samples, kEffectPeak);
  }
  ClipLibrary::Clip Music(std::string name, Samples samples) const {
    return Finish(std::move(name), samples, kMusicPeak);
  }

  engine::Synth synth;

 private:
  ClipLibrary::Clip Finish(std::string name, Samples& samples, float peak) const {
    engine::Synth::Normalize(samples, peak);
    return synth.Clip(std::move(name), std::move(samples));
  }
};

}  // namespace

ClipLibrary ClipLibrary::Build(int sampleRate) {
  using namespace audio_detail;
  const Maker m(sampleRate);
  const engine::Synth& s = m.synth;
  ClipLibrary lib;

  lib.menu01 = m.Music("menu01", MenuTheme(s));
  lib.music01 = m.Music("music01", MorningTune(s));
  lib.music02 = m.Music("music02", NightLullaby(s));
  lib.music03 = m.Music("music03", WaterTune(s));
  lib.music04 = m.Music("music04", SpaceArpeggio(s));
  lib.music05 = m.Music("music05", StormGroove(s));
  lib.music06 = m.Music("music06", IceTune(s));

  lib.point = m.Effect("point", Point(s));
  lib.scoreCount = m.Effect("scoreCount", ScoreCount(s));
  for (int i = 0; i < 3; ++i) {
    lib.buttonPress.push_back(m.Effect("buttonPress", ButtonPress(s, i)));
    lib.babyLaughs.push_back(m.Effect("babyLaughs", BabyLaugh(s, i)));
    lib.resultSound.push_back(m.Effect("resultSound", ResultSound(s, i)));
  }
  lib.notEnoughCredits = m.Effect("notEnoughCredits", NotEnoughCredits(s));
  lib.unlockingLevel = m.Effect("unlockingLevel", UnlockingLevel(s));
  lib.yay = m.Effect("yay", Yay(s));
  lib.creditBonus = m.Effect("creditBonus", CreditBonus(s));
  lib.skinChange = m.Effect("skinChange", SkinChange(s));
  lib.takeOff = m.Effect("takeOff", TakeOff(s));
  lib.magic = m.Effect("magic", Magic(s));

  lib.firstHit = m.Effect("firstHit", FirstHit(s));
  lib.hit = m.Effect("hit", Hit(s));
  lib.tap = m.Effect("tap", Tap(s));
  lib.turn = m.Effect("turn", Turn(s));
  lib.drowning = m.Effect("drowning", Drowning(s));
  lib.G05_Swipe = m.Effect("G05_Swipe", CloudSwipe(s));
  lib.G05_Hit = m.Effect("G05_Hit", CloudHit(s));
  lib.G05_LightningHit = m.Effect("G05_LightningHit", LightningHit(s));
  lib.G05_StartCharge = m.Effect("G05_StartCharge", StartCharge(s));
  lib.G06_SlideTurn = m.Effect("G06_SlideTurn", SlideTurn(s));
  lib.G06_IceBreak = m.Effect("G06_IceBreak", IceBreak(s));
  lib.G02_Shoot = m.Effect("G02_Shoot", BubbleShoot(s));
  lib.G02_BubbleBurst = m.Effect("G02_BubbleBurst", BubbleBurst(s));
  lib.G06_SlideLoop = m.Effect("G06_SlideLoop", SlideLoop(s));

  lib.whoosh = m.Effect("whoosh", Whoosh(s));
  lib.speedUpWarning = m.Effect("speedUpWarning", SpeedUpWarning(s));
  lib.openingMusic = m.Music("openingMusic", OpeningStory(s, lib.magic->samples(), lib.skinChange->samples(),
                                                          lib.takeOff->samples()));
  lib.bearOpeningAnimation = m.Effect("bearOpeningAnimation", BearOpeningAnimation(s));
  return lib;
}

}  // namespace moxel
