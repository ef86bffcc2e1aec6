// The persistent music and effects sources, the clip library every scene plays from, and the
// current bear's source. Effects respect "AudioMute" at the moment they are played.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace moxel {

struct ClipLibrary;

class SoundManager : public engine::Behaviour {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  engine::Ref<engine::GameObject> musicObj;
  Clip menu01, music01, music02, music03, music04, music05, music06;
  engine::Ref<engine::GameObject> audioObj;
  Clip point, scoreCount;
  std::vector<Clip> buttonPress, babyLaughs, resultSound;
  Clip notEnoughCredits, unlockingLevel, yay, creditBonus, skinChange, takeOff, magic;
  engine::Ref<engine::GameObject> bearObj;
  Clip firstHit, hit, tap, turn, drowning;
  Clip G05_Swipe, G05_Hit, G05_LightningHit, G05_StartCharge, G06_SlideTurn, G06_IceBreak;

  // Copies every clip of the library into the fields of the same names.
  void AssignClips(const ClipLibrary& library);

  // Plays clip once on the effects source, layered, unless effects are muted. The results count's
  // tick sounds at most every kCountTickSpacing real seconds, so a fast count reads as ticks.
  void PlayAudio(const Clip& clip);
  // The same on the current bear's source.
  void PlayBearAudio(const Clip& clip);
  // Starts the music source with the clip already set on it (the argument names it).
  void PlayMusic(const Clip& clip);
  // Music, effects and bear sources back to pitch 1.
  void ResetPitch();
  // A clip drawn uniformly from a list (null for an empty list).
  Clip Pick(const std::vector<Clip>& list);

  static constexpr double kCountTickSpacing = 0.05;

  engine::AudioSource* music() const;
  engine::AudioSource* effects() const;
  engine::AudioSource* bear() const;

 private:
  double lastCountTick_ = -1;  // real time of the last count tick heard
};

}  // namespace moxel
