// The opening's timetable. Every entry waits from the moment the schedule starts (before the
// first frame tick), in scaled seconds.
#include <algorithm>
#include <cassert>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "game/common/camera_control.h"
#include "game/content/bear/cube_bear.h"
#include "game/flow/sound_manager.h"
#include "game/opening/opening_object_fade_in_out.h"
#include "game/opening/opening_scene_manager.h"

namespace moxel {

using engine::GameObject;
using engine::Ref;
using engine::Sequence;
using Self = OpeningSceneManager;

namespace {
// Callers chain straight onto the returned reference, so the object must already carry an
// Animation; the assert checks this in builds that keep asserts.
engine::Animation& AnimOf(const Ref<GameObject>& o) {
  auto* a = o->GetComponent<engine::Animation>();
  assert(a && "OpeningSceneManager: an animated object has no Animation");
  return *a;
}
}  // namespace

// Starts the whole timetable in one go. The sequences wait side by side, so an entry's time
// decides when it acts, not its place in the list: the parrot at 20.7 s stands above the bear's
// clip at 19.0 s and still comes after it.
void OpeningSceneManager::StartSchedule() {
  // Set before any sequence is started, because Until measures schedule times from it.
  start_ = engine().time.Now();
  // 0 s
  cameraControl->shaking = true;
  camera3Control->shaking = true;
  // Configured ahead of both StartCam3Move, which enables this component at 2.5 s, and
  // SecondCamSwap, which plays the clip at 9.8 s.
  AnimOf(camera3).SetWrapMode("Camera3Zoom", engine::WrapMode::ClampForever);
  // The product logo fades out at 0 s, in at 1 s, out at 2.5 s and in again at 12.8 s;
  // FadeOutMXAfterXSeconds then takes it away at 18 s.
  StartSequence(InitMXFader(0, 1.0f, 2.5f, 12.8f));
  // The first shot: the maker's logo, the presents line, three parrots rushing past the lens.
  StartSequence(ActivateMusicAfterXSeconds(0.5f));
  StartSequence(BearAnimation(1.0f, "OneHandStanding"));
  Invoke(&Self::StartCam3Move, 2.5f);
  StartSequence(ActivateAndRepeatAfterXSeconds(4.1f, presentsSprite));
  StartSequence(AnimateParrotoNearCamAfterXSeconds(5.0f, parrotoController4));
  StartSequence(AnimateParrotoNearCamAfterXSeconds(5.3f, parrotoController5));
  StartSequence(AnimateParrotoNearCamAfterXSeconds(5.9f, parrotoController6));
  // Each shake trails the start of one parrot above, by 0.1, 0.3 and 0.2 s, so these times have to
  // move together with the parrots'.
  StartSequence(CamShaker(5.1f, 5.6f, 6.1f));
  Invoke(&Self::FirstCamSwap, 8.0f);
  StartSequence(FadeOutQVLogoAfterXSeconds(8.0f));
  StartSequence(FadeOutPresentsSpriteAfterXSeconds(8.0f));
  // The bear's island: the title over its dance, the parrots it watches, its sad face.
  Invoke(&Self::SecondCamSwap, 9.8f);
  StartSequence(BearAnimation(13.1f, "OpeningAnimation"));
  StartSequence(ActivateObjectAfterXSeconds(13.1f, CubeBearOpeningAnimationSound));
  StartSequence(DesactivateObjectAfterXSeconds(16.0f, CubeBearOpeningAnimationSound));
  StartSequence(ActivateAndRepeatAfterXSeconds(16.5f, parrotoController));
  StartSequence(ActivateAndRepeatAfterXSeconds(17.0f, parrotoController2));
  StartSequence(ActivateAndRepeatAfterXSeconds(17.6f, parrotoController3));
  StartSequence(FadeOutMXAfterXSeconds(18.0f));
  StartSequence(ActivateAndRepeatAfterXSeconds(18.9f, parrotoController7));
  StartSequence(ActivateAndRepeatAfterXSeconds(19.4f, parrotoController8));
  StartSequence(ActivateAndRepeatAfterXSeconds(20.7f, parrotoController9));
  StartSequence(BearAnimation(19.0f, "OpeningAnimationTransitionSadFace"));
  StartSequence(ActivateObjectAfterXSeconds(19.0f, attentionController));
  StartSequence(BearSpeakTween(19.0f));
  StartSequence(DesactivateObjectAfterXSeconds(20.0f, attentionController));
  StartSequence(CamShaker2(20.5f, 20.9f));
  // It tries to fly, wishes for the moon, and a parrot brings the feather.
  StartSequence(BearControllerAnimation(21.4f, "BearControllerJump1"));
  Invoke(&Self::SecondCamSwap2, 21.7f);
  StartSequence(BearAnimation(23.0f, "SadFaceFly"));
  StartSequence(ActivateObjectAfterXSeconds(23.0f, dialog1));
  StartSequence(BearSpeakTween(23.0f));
  StartSequence(BearAnimation(23.4f, "SadFaceArmsLow"));
  StartSequence(CamShaker2(24.9f, 25.4f));
  StartSequence(DesactivateObjectAfterXSeconds(25.0f, dialog1));
  StartSequence(ActivateObjectAfterXSeconds(25.2f, tweet));
  StartSequence(Parroto9AnimationFly2(25.3f, "ParrotoControllerFly4-2"));
  StartSequence(DesactivateObjectAfterXSeconds(26.5f, tweet));
  StartSequence(MagicAfterXSeconds(26.55f));
  Invoke(&Self::ThirdCamSwap, 27.5f);
  StartSequence(FeatherDisapear(31.0f, 0.3f));
  // The magic: new fur, a joyful jump, and off to the moon.
  Invoke(&Self::FourthCamSwap, 32.5f);
  StartSequence(BearAnimation(35.4f, "SadFaceArmsLow"));
  // Particles and new fur come at 36.2 s and the shine at 36.3 s, ahead of the Idle clip at 36.4 s
  // and the big jump at 36.5 s.
  StartSequence(PlayBearParticle(36.2f));
  StartSequence(BearAnimation(36.4f, "Idle"));
  StartSequence(BearControllerAnimation(36.5f, "BearControllerBigJump"));
  StartSequence(TakeOffAfterXSeconds(43.1f));
  Invoke(&Self::StartCam6Move2, 43.1f);
  // TakeOffAfterXSeconds already plays Fly at 43.1 s; these entries blend and play it again in
  // steps of 0.1 s.
  for (float t : {43.2f, 43.3f, 43.4f}) StartSequence(BearAnimation(t, "Fly"));
  StartSequence(LevelLoader(kEndTime));
}

// Turns a schedule time into the wait still left. With start_ at 100 and the clock at 103, entry
// 5.1 waits 2.1 s; once the clock has passed 105.1 the result is clamped to 0. Because the target
// is absolute, a late wake-up does not push back the later steps of the same sequence.
engine::Wait OpeningSceneManager::Until(double scheduleTime) const {
  return engine::Wait{static_cast<float>(std::max(0.0, start_ + scheduleTime - engine().time.Now()))};
}

// Shared by BearAnimation and the take-off, so a change to the blend reaches all the body clips
// this schedule plays. The clips of bearController bypass it.
void OpeningSceneManager::PlayBearClip(const std::string& anim) {
  engine::Animation& a = AnimOf(bear);
  a.Blend(anim, 1, 0.5f);
  a.Play(anim);
}

// The Ref is taken by value because the coroutine resumes long after the caller's argument is
// gone; a reference parameter would dangle by then.
Sequence OpeningSceneManager::ActivateObjectAfterXSeconds(float seconds, Ref<GameObject> gameObj) {
  co_await Until(seconds);
  gameObj->SetActive(true);
}

Sequence OpeningSceneManager::ActivateAndRepeatAfterXSeconds(float seconds, Ref<GameObject> gameObj) {
  co_await Until(seconds);
  // The action holds its own copy of the Ref and tests it on each call, since it is handed on and
  // may run after this sequence has finished.
  auto action = [gameObj] {
    if (gameObj) gameObj->SetActive(true);
  };
  RepeatFromNow(std::move(action));
}

// In the schedule this is paired only with objects shown by the one-shot
// ActivateObjectAfterXSeconds; a repeated activation could switch the object back on.
Sequence OpeningSceneManager::DesactivateObjectAfterXSeconds(float seconds, Ref<GameObject> gameObj) {
  co_await Until(seconds);
  gameObj->SetActive(false);
}

Sequence OpeningSceneManager::ActivateMusicAfterXSeconds(float seconds) {
  co_await Until(seconds);
  // From the menu its track is still running, faded to silence: end it so the story's starts clean.
  if (engine::AudioSource* menuTrack = sound ? sound->music() : nullptr) menuTrack->Stop();
  // Checked after the stop above, so the menu's track ends even when the music is muted and Music
  // stays inactive.
  if (MusicMuted()) co_return;
  // A stored value of 1 is the case that unmutes the source and sets full volume; other values
  // leave the source as it is. Done before SetActive, so the source has its settings when the
  // object comes on.
  if (engine().store.Read("AudioMute") == 1)
    if (auto* source = Music->GetComponent<engine::AudioSource>()) {
      source->SetMute(false);
      source->SetVolume(1);
    }
  Music->SetActive(true);
}

// The clip name is a std::string by value: the sequence needs its own copy across the wait.
Sequence OpeningSceneManager::BearAnimation(float seconds, std::string anim) {
  co_await Until(seconds);
  PlayBearClip(anim);
}

// Moves bearController, which has its own Animation, so a jump here can run over a body clip
// played on bear.
Sequence OpeningSceneManager::BearControllerAnimation(float seconds, std::string anim) {
  co_await Until(seconds);
  AnimOf(bearController).Play(anim);
}

// One tween serves both the 19 s and the 23 s entries, hence Restart.
Sequence OpeningSceneManager::BearSpeakTween(float seconds) {
  co_await Until(seconds);
  bearSpeakTween->Restart();
}

Sequence OpeningSceneManager::Parroto9AnimationFly2(float seconds, std::string anim) {
  co_await Until(seconds);
  AnimOf(parrotoController9).Play(anim);
}

Sequence OpeningSceneManager::AnimateParrotoNearCamAfterXSeconds(float seconds, Ref<GameObject> gameObj) {
  co_await Until(seconds);
  auto action = [gameObj] {
    // Must come first, as AnimOf dereferences the object.
    if (!gameObj) return;
    gameObj->SetActive(true);
    AnimOf(gameObj).Play("ParrotoControllerFly2CloseCamera");
  };
  RepeatFromNow(std::move(action));
}

Sequence OpeningSceneManager::FadeOutQVLogoAfterXSeconds(float seconds) {
  co_await Until(seconds);
  RepeatFromNow([fader = FadeQVLogo] {
    if (fader) fader->FadeOut(fader->fadeTime);
  });
}

Sequence OpeningSceneManager::FadeOutPresentsSpriteAfterXSeconds(float seconds) {
  co_await Until(seconds);
  RepeatFromNow([fader = FadePresentsSprite] {
    if (fader) fader->FadeOut(fader->fadeTime);
  });
}

Sequence OpeningSceneManager::PlayBearParticle(float seconds) {
  co_await Until(seconds);
  // The single effect is played only while the music is muted; the magic and take-off sounds
  // follow the same rule.
  if (MusicMuted()) sound->PlayAudio(sound->skinChange);
  bearParticleEffect->Play();
  if (auto* first = bearParticleEffect->gameObject().GetComponentInChildren<engine::ParticleSystem>())
    first->Play();
  ChangeBearSkin();
  co_await Until(seconds + 0.1);
  bearShineEffect->SetActive(true);
}

void OpeningSceneManager::ChangeBearSkin() {
  if (!magicSkin) return;
  engine::MaterialPtr& fur = BearLook::Of(engine()).fur;
  // Only the first call records the old texture, so a second call cannot store the magic skin as
  // the original. The material is held by BearLook, and its texture is replaced in place.
  if (!furBeforeMagic_) furBeforeMagic_ = fur->mainTexture;
  fur->mainTexture = magicSkin;
}

Sequence OpeningSceneManager::FeatherDisapear(float seconds1, float seconds) {
  co_await Until(seconds1);
  // Turned off before the blink, so that switching the feather back on is no cue for its clip to
  // start itself.
  AnimOf(feather).playAutomatically = false;
  feather->SetActive(false);
  // Three slow blinks, four quicker ones, three quickest; it ends switched off.
  const float waits[] = {seconds,        seconds,        seconds,        seconds / 1.5f, seconds / 1.5f,
                         seconds / 1.5f, seconds / 1.5f, seconds * 0.5f, seconds * 0.5f, seconds * 0.5f};
  // Adds up absolute schedule times. From 31 s with 0.3 s the feather toggles at 31.3, 31.6, 31.9,
  // 32.1, 32.3, 32.5, 32.7, 32.85, 33.0 and 33.15; an even number of toggles from off ends at off.
  double at = seconds1;
  bool shown = false;
  for (float w : waits) {
    at += w;
    co_await Until(at);
    shown = !shown;
    feather->SetActive(shown);
  }
}

Sequence OpeningSceneManager::CamShaker(float seconds, float seconds2, float seconds3) {
  // Times must ascend: they are awaited in turn, and one already past fires at once.
  for (float t : {seconds, seconds2, seconds3}) {
    co_await Until(t);
    cameraControl->DoShake();
  }
}

Sequence OpeningSceneManager::CamShaker2(float seconds, float seconds2) {
  for (float t : {seconds, seconds2}) {
    co_await Until(t);
    camera3Control->DoShake();
  }
}

Sequence OpeningSceneManager::InitMXFader(float seconds1, float seconds2, float seconds3, float seconds4) {
  co_await Until(seconds1);
  FadeMXLogo->FadeOut(FadeMXLogo->fadeTime);
  co_await Until(seconds2);
  FadeMXLogo->FadeIn(FadeMXLogo->fadeTime);
  co_await Until(seconds3);
  FadeMXLogo->FadeOut(FadeMXLogo->fadeTime);
  co_await Until(seconds4);
  // Called while the logo is still faded out from the third step, ahead of the fade-in.
  MXOpeningSwiper(-2.2f, 0.1f);
  FadeMXLogo->FadeIn(FadeMXLogo->fadeTime);
}

Sequence OpeningSceneManager::FadeOutMXAfterXSeconds(float seconds) {
  co_await Until(seconds);
  FadeMXLogo->FadeOut(FadeMXLogo->fadeTime);
}

Sequence OpeningSceneManager::MagicAfterXSeconds(float seconds) {
  co_await Until(seconds);
  feather->SetActive(true);
  if (MusicMuted() && !magicSoundPlayed) {
    sound->PlayAudio(sound->magic);
    magicSoundPlayed = true;
  }
}

Sequence OpeningSceneManager::TakeOffAfterXSeconds(float seconds) {
  co_await Until(seconds);
  PlayBearClip("Fly");
  if (MusicMuted()) sound->PlayAudio(sound->takeOff);
  AnimOf(bearController).Play("BearControllerFlyToTheMoon");
}

Sequence OpeningSceneManager::LevelLoader(float seconds) {
  co_await Until(seconds);
  // Tested after the wait, because a skip may have begun in the meantime.
  if (!skipping_) engine().scenes.LoadScene(kMenuScene);
}

Sequence OpeningSceneManager::WaitForAnimationToLoadLevel(float seconds, int level) {
  // Counts from the call itself, not from start_ as Until does.
  co_await engine::Wait{seconds};
  co_await engine().scenes.LoadSceneAsync(level);
}

void OpeningSceneManager::StartCam3Move() {
  AnimOf(camera3).SetEnabled(true);
}

void OpeningSceneManager::FirstCamSwap() {
  // As in the other swaps, the new camera goes on before the old one goes off, so at least one of
  // the pair is active throughout.
  camera2->SetActive(true);
  camera1->SetActive(false);
}

void OpeningSceneManager::SecondCamSwap() {
  camera3->SetActive(true);
  camera2->SetActive(false);
  AnimOf(camera3).Play("Camera3Zoom");
}

void OpeningSceneManager::SecondCamSwap2() {
  camera3_2->SetActive(true);
  camera3->SetActive(false);
}

void OpeningSceneManager::ThirdCamSwap() {
  camera4->SetActive(true);
  AnimOf(camera4).Play("Camera4Move");
  camera3_2->SetActive(false);
}

void OpeningSceneManager::FourthCamSwap() {
  camera5->SetActive(true);
  camera4->SetActive(false);
}

void OpeningSceneManager::StartCam6Move2() {
  // The clip is named for a sixth camera but runs on camera5, which FourthCamSwap switched on at
  // 32.5 s.
  AnimOf(camera5).Play("Camera6Move2");
}

}  // namespace moxel
