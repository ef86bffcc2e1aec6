/*
 * Plays effects, bear sounds and music through sources that sit on other objects. The accessors
 * look up the source on each call, so a replaced or vanished object is noticed at once and a
 * missing one means silence. Muting is read from the store when an effect is requested, so a
 * change needs no notification.
 */
#include "game/flow/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/content/audio/clip_library.h"

namespace moxel {

namespace {
engine::AudioSource* SourceOf(const engine::Ref<engine::GameObject>& o) {
  return o ? o->GetComponent<engine::AudioSource>() : nullptr;
}
}  // namespace

engine::AudioSource* SoundManager::music() const { return SourceOf(musicObj); }
engine::AudioSource* SoundManager::effects() const { return SourceOf(audioObj); }
engine::AudioSource* SoundManager::bear() const { return SourceOf(bearObj); }

void SoundManager::AssignClips(const ClipLibrary& l) {
  menu01 = l.menu01;
  music01 = l.music01;
  music02 = l.music02;
  music03 = l.music03;
  music04 = l.music04;
  music05 = l.music05;
  music06 = l.music06;
  point = l.point;
  scoreCount = l.scoreCount;
  buttonPress = l.buttonPress;
  babyLaughs = l.babyLaughs;
  resultSound = l.resultSound;
  notEnoughCredits = l.notEnoughCredits;
  unlockingLevel = l.unlockingLevel;
  yay = l.yay;
  creditBonus = l.creditBonus;
  skinChange = l.skinChange;
  takeOff = l.takeOff;
  magic = l.magic;
  firstHit = l.firstHit;
  hit = l.hit;
  tap = l.tap;
  turn = l.turn;
  drowning = l.drowning;
  G05_Swipe = l.G05_Swipe;
  G05_Hit = l.G05_Hit;
  G05_LightningHit = l.G05_LightningHit;
  G05_StartCharge = l.G05_StartCharge;
  G06_SlideTurn = l.G06_SlideTurn;
  G06_IceBreak = l.G06_IceBreak;
}

void SoundManager::PlayAudio(const Clip& clip) {
  if (engine().store.Read("AudioMute") != 0 || !clip) return;
  // This compares pointers, so the limit applies to the very clip that AssignClips stored as
  // scoreCount; other clips are not held back.
  if (clip == scoreCount) {
    // A step per frame would be a 60 Hz buzz; the count's ticks keep a pace one can follow.
    const double now = engine().time.RealNow();
    // A negative lastCountTick_ means no tick yet. At 60 frames a second, three frames make 0.05
    // s, and the 1e-6 margin keeps rounding from delaying that tick to a fourth frame.
    if (lastCountTick_ >= 0 && now - lastCountTick_ < kCountTickSpacing - 1e-6) return;
    lastCountTick_ = now;
  }
  if (auto* s = effects()) s->PlayOneShot(clip);
}

void SoundManager::PlayBearAudio(const Clip& clip) {
  if (engine().store.Read("AudioMute") != 0 || !clip) return;
  if (auto* s = bear()) s->PlayOneShot(clip);
}

// The argument is ignored and AudioMute is not consulted: the caller has to set the clip on the
// source beforehand and decide whether music may play.
void SoundManager::PlayMusic(const Clip&) {
  if (auto* s = music()) s->Play();
}

void SoundManager::ResetPitch() {
  for (engine::AudioSource* s : {music(), effects(), bear()})
    if (s) s->SetPitch(1);
}

SoundManager::Clip SoundManager::Pick(const std::vector<Clip>& list) {
  // A null result can go straight to PlayAudio or PlayBearAudio, which ignore it.
  if (list.empty()) return nullptr;
  return list[engine().random.Range(0, static_cast<int>(list.size()))];
}

}  // namespace moxel
