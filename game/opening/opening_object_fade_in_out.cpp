/*
 * Fades a group of renderers by driving one shared alpha, frame by frame, until it passes 0 or 1.
 * The public calls check the time, stop whatever sequence is running and start FadeSequence, where
 * the sign of the time carries the direction. Drawables that are not Tintable are left out. The
 * start-up path waits fadeDelay and then goes through the same calls.
 */
#include "game/opening/opening_object_fade_in_out.h"

#include <algorithm>
#include <cassert>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/tintable.h"

namespace moxel {

namespace {
engine::Tintable* TintOf(engine::Drawable* d) {
  return dynamic_cast<engine::Tintable*>(d);
}
}  // namespace

void OpeningObjectFadeInOut::OnStart() {
  StartSequence(StartFade());
}

engine::Sequence OpeningObjectFadeInOut::StartFade() {
  co_await engine::Wait{fadeDelay};
  if (fadeInOnStart) {
    logInitialFadeSequence = true;
    FadeIn(fadeTime);
  }
  if (fadeOutOnStart) FadeOut(fadeTime);
}

void OpeningObjectFadeInOut::FadeIn() {
  FadeIn(fadeTime);
}
void OpeningObjectFadeInOut::FadeOut() {
  FadeOut(fadeTime);
}

void OpeningObjectFadeInOut::FadeIn(float newFadeTime) {
  assert(newFadeTime > 0 && "OpeningObjectFadeInOut::FadeIn: the fade time must be above 0");
  StopAllSequences();
  StartSequence(FadeSequence(newFadeTime));
}

void OpeningObjectFadeInOut::FadeOut(float newFadeTime) {
  assert(newFadeTime > 0 && "OpeningObjectFadeInOut::FadeOut: the fade time must be above 0");
  StopAllSequences();
  StartSequence(FadeSequence(-newFadeTime));
}

std::vector<engine::Drawable*> OpeningObjectFadeInOut::Renderers() const {
  std::vector<engine::Drawable*> out;
  for (engine::Drawable* d : gameObject().GetComponentsInChildren<engine::Drawable>())
    if (TintOf(d)) out.push_back(d);
  return out;
}

float OpeningObjectFadeInOut::MaxAlpha() const {
  float best = 0;
  for (engine::Drawable* d : Renderers()) best = std::max(best, TintOf(d)->GetTint().a);
  return best;
}

engine::Sequence OpeningObjectFadeInOut::FadeSequence(float fadingOutTime) {
  const bool fadingOut = fadingOutTime < 0;
  // A time of -0.5 gives a speed of -2, so alpha 1 falls to 0 in half a second.
  const float speed = 1.f / fadingOutTime;  // alpha per scaled second, negative when fading out
  // Held as checked handles: a renderer may be destroyed while the fade runs.
  std::vector<engine::Ref<engine::Drawable>> renderers;
  for (engine::Drawable* d : Renderers()) renderers.emplace_back(d);
  // Captured once: after a fade-out the tints hold alpha 0, and a new capture would cap the next
  // fade-in at 0.
  if (colors.empty())
    for (auto& r : renderers) colors.push_back(TintOf(r.get())->GetTint());
  for (auto& r : renderers) r->SetEnabled(true);

  float alpha = MaxAlpha();
  if (logInitialFadeSequence && !fadingOut) {
    alpha = 0;
    logInitialFadeSequence = false;
  }
  // Tested before the step, so the last step overshoots and the clamp below corrects it: 0.98 +
  // 0.016 * 2 = 1.012.
  while ((fadingOut && alpha >= 0) || (!fadingOut && alpha <= 1)) {
    alpha += engine().time.Delta() * speed;
    for (size_t i = 0; i < renderers.size(); ++i) {
      // A destroyed renderer keeps its slot, because i also indexes colors.
      if (!renderers[i]) continue;
      engine::Tintable* tint = TintOf(renderers[i].get());
      // Renderers added after the capture have no entry; they keep their own colour as the cap.
      const engine::Color base = i < colors.size() ? colors[i] : tint->GetTint();
      tint->SetTint({base.r, base.g, base.b, std::clamp(std::min(alpha, base.a), 0.f, 1.f)});
    }
    co_await engine::NextFrame{};
  }
  if (fadingOut)
    for (auto& r : renderers)
      if (r) r->SetEnabled(false);
}

}  // namespace moxel
