/*
 * Wipes a curtain and its logo over the screen and away again, driven by a state machine.
 * TransitionStart fills both images from 0 to 1, and TransitionEnd empties them from 1 to 0; these
 * states do not leave by themselves, so other code has to switch them. Timing uses real time, so
 * the wipe runs even while game time is stopped.
 */
#include "game/flow/transition_screen.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"

namespace moxel {

engine::Image* TransitionScreen::Cached(const engine::Ref<engine::GameObject>& object, ImageOf& cache) const {
  const engine::GameObject* o = object.get();
  if (!o) return nullptr;
  const uint64_t version = engine().structureVersion();
  // The component is looked up again only when the object or the engine's structure version
  // differs from the cached one. A missing Image is remembered as well, so it costs no lookup per
  // frame.
  if (cache.object != o || cache.version != version) {
    cache.object = o;
    cache.version = version;
    cache.image = o->GetComponent<engine::Image>();
  }
  return cache.image.get();
}

engine::Image* TransitionScreen::Bg() const {
  return Cached(bgImage, bgCache_);
}
engine::Image* TransitionScreen::Logo() const {
  return Cached(logoObj, logoCache_);
}

void TransitionScreen::SetBoth(int origin, float amount) {
  for (engine::Image* img : {Bg(), Logo()})
    if (img) {
      img->SetFillOrigin(origin);
      img->SetFillAmount(amount);
    }
}

void TransitionScreen::OnCreate() {
  engine().time.SetTargetFrameRate(60);
  if (!gameObject().parent()) engine().MarkPersistent(gameObject());
  fsm.Bind(States::Init, {.enter = [this] { Init_Enter(); }});
  fsm.Bind(States::TransitionStart,
           {.enter = [this] { TransitionStart_Enter(); }, .update = [this] { TransitionStart_Update(); }});
  fsm.Bind(States::TransitionEnd, {.enter = [this] { TransitionEnd_Enter(); },
                                   .update = [this] { TransitionEnd_Update(); },
                                   .exit = [this] { TransitionEnd_Exit(); }});
  // Start comes after the bindings because Init's enter handler has to be in place when the state
  // is entered.
  fsm.Start(States::Init);
}

void TransitionScreen::Init_Enter() {
  SetBoth(1, 0);
  if (bgImage && !bgImage->activeSelf()) bgImage->SetActive(true);
}

void TransitionScreen::TransitionStart_Enter() {
  SetBoth(1, 0);
  // TransitionEnd_Exit hides the background, so it must be shown again before the next wipe.
  if (bgImage && !bgImage->activeSelf()) bgImage->SetActive(true);
  if (engine().store.Read("AudioMute") == 0 && bgImage)
    if (auto* whoosh = bgImage->GetComponent<engine::AudioSource>()) {
      // Stopping first makes the sound begin anew when wipes follow each other quickly.
      if (whoosh->IsPlaying()) whoosh->Stop();
      whoosh->Play();
    }
}

void TransitionScreen::TransitionStart_Update() {
  const float step = transitionSpeed * engine().time.RealDelta();
  // MoveTowards stops at 1, so the curtain stays closed afterwards. A full wipe takes 1 /
  // transitionSpeed seconds.
  for (engine::Image* img : {Bg(), Logo()})
    if (img) img->SetFillAmount(engine::MoveTowards(img->fillAmount(), 1.f, step));
  if (!stopScrolling) ScrollTexture();
}

void TransitionScreen::TransitionEnd_Enter() {
  // Closing used origin 1; emptying with origin 0 makes the curtain leave towards the opposite
  // edge instead of going back.
  SetBoth(0, 1);
  stopScrolling = false;
  scrollStopCountdown = 2;
}

void TransitionScreen::TransitionEnd_Update() {
  const float real = engine().time.RealDelta();
  const float step = transitionSpeed * real;
  if (engine::Image* bg = Bg()) {
    // The exact test against 0 works because MoveTowards lands on its target. After that, the
    // scrolling runs on until the 2-second countdown goes below zero.
    if (bg->fillAmount() != 0) {
      bg->SetFillAmount(engine::MoveTowards(bg->fillAmount(), 0.f, step));
    } else if (!stopScrolling) {
      scrollStopCountdown -= real;
      if (scrollStopCountdown < 0) stopScrolling = true;
      ScrollTexture();
    }
  }
  if (engine::Image* logo = Logo(); logo && logo->fillAmount() != 0)
    logo->SetFillAmount(engine::MoveTowards(logo->fillAmount(), 0.f, step));
}

void TransitionScreen::TransitionEnd_Exit() {
  if (bgImage) bgImage->SetActive(false);
  stopScrolling = false;
}

void TransitionScreen::ScrollTexture() {
  // The timer is not reset between transitions, so the pattern carries on from where it last
  // stood.
  myTimer += engine().time.RealDelta();
  offsetX = myTimer * scrollSpeedX;
  offsetY = scrollSpeedY * myTimer;
  if (engine::Image* bg = Bg())
    if (bg->material()) bg->material()->SetTextureOffset("_MainTex", {offsetX, offsetY});
}

}  // namespace moxel
