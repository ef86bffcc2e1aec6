/*
 * Runs one value animation on its object. Time comes in through Advance, which moves elapsed_ on
 * and hands it to ApplyAt; that turns elapsed time into a pass, a fraction and an eased value, and
 * writes it to the transform or the tint. Rewind and Complete write through the same path, so the
 * object shows their result at once, without waiting for a frame.
 */
#include "engine/tween/tween.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/tintable.h"
#include "engine/tween/tween_system.h"

namespace engine {

TweenDef TweenDef::Move(Vec3 from, Vec3 to, float seconds) {
  TweenDef d;
  d.kind = TweenKind::Move;
  d.from = Vec4(from, 0);
  d.to = Vec4(to, 0);
  d.duration = seconds;
  return d;
}

TweenDef TweenDef::Scale(Vec3 from, Vec3 to, float seconds) {
  TweenDef d = Move(from, to, seconds);
  d.kind = TweenKind::Scale;
  return d;
}

TweenDef TweenDef::Fade(float fromAlpha, float toAlpha, float seconds) {
  TweenDef d;
  d.kind = TweenKind::Fade;
  d.from = Vec4(fromAlpha, 0, 0, 0);
  d.to = Vec4(toAlpha, 0, 0, 0);
  d.duration = seconds;
  return d;
}

TweenDef TweenDef::Colour(const Color& from, const Color& to, float seconds) {
  TweenDef d;
  d.kind = TweenKind::Colour;
  d.from = Vec4(from.r, from.g, from.b, from.a);
  d.to = Vec4(to.r, to.g, to.b, to.a);
  d.duration = seconds;
  return d;
}

void Tween::OnAttach() {
  EnsureRegistered();
}

// Runs on attach and again on each Play, so a tween attached before the system existed still gets
// in. The flag prevents a second entry, which would advance the tween twice a frame.
void Tween::EnsureRegistered() {
  if (registered_) return;
  if (auto* system = engine().GetSystem<TweenSystem>()) {
    system->Register(*this);
    registered_ = true;
  }
}

// autoPlayed_ is set even when playOnStart is off: only the first activation counts, and hiding
// and showing the object later does not start the tween.
void Tween::OnLiveChanged(bool live) {
  if (!live || autoPlayed_) return;
  autoPlayed_ = true;
  if (def.playOnStart) Play();
}

float Tween::Total() const {
  if (def.loops < 0) return std::numeric_limits<float>::infinity();
  return def.delay + def.duration * static_cast<float>(def.loops);
}

bool Tween::IsComplete() const {
  return def.loops >= 0 && elapsed_ >= Total();
}

void Tween::Play() {
  assert(def.loops != 0 && "Tween: loops is a count of passes (1 and up) or -1 for ever");
  EnsureRegistered();
  if (killed_ || IsComplete()) return;
  playing_ = true;
}

void Tween::Rewind() {
  if (killed_) return;
  elapsed_ = 0;
  playing_ = false;
  ApplyAt(def.delay);
}

void Tween::Restart() {
  Rewind();
  Play();
}

void Tween::Complete() {
  if (killed_ || def.loops < 0) return;
  elapsed_ = Total();
  playing_ = false;
  ApplyAt(elapsed_);
}

void Tween::Kill() {
  playing_ = false;
  killed_ = true;
}

void Tween::SetDuration(float seconds) {
  assert(seconds >= 0 && "Tween::SetDuration: negative duration");
  def.duration = seconds;
}

void Tween::Advance(float delta, float realDelta) {
  if (!playing_) return;
  const float dt = def.useRealTime ? realDelta : delta;
  if (dt <= 0) return;
  elapsed_ += dt;
  const float total = Total();
  if (elapsed_ >= total) {
    elapsed_ = total;
    playing_ = false;
  }
  // During the delay nothing is written, so the object keeps its current values until the first
  // pass begins.
  if (elapsed_ >= def.delay) ApplyAt(elapsed_);
}

// elapsed includes the delay. Example without delay: duration 1, loops 2, Yoyo, elapsed 2 gives
// pass 2, which is pulled back to pass 1 at fraction 1; pass 1 is odd, so the fraction flips to 0
// and the tween ends on its from value.
void Tween::ApplyAt(float elapsed) {
  const float played = std::max(0.f, elapsed - def.delay);
  float fraction = 1;
  int pass = 0;
  if (def.duration > 0) {
    pass = static_cast<int>(std::floor(played / def.duration));
    float within = played - static_cast<float>(pass) * def.duration;
    if (def.loops >= 0 && pass >= def.loops) {
      // The very end: the last pass at its end, not the start of one more.
      pass = def.loops - 1;
      within = def.duration;
    }
    fraction = within / def.duration;
  } else if (def.loops > 0) {
    pass = def.loops - 1;
  }
  if (def.loopType == LoopType::Yoyo && pass % 2 == 1) fraction = 1 - fraction;
  const float k = Eased(def.ease, fraction);
  const Vec4 v = def.from + (def.to - def.from) * k;  // unclamped: back and elastic overshoot
  Transform& t = gameObject().transform();
  switch (def.kind) {
    case TweenKind::Move:
      t.SetLocalPosition(Vec3(v));
      break;
    case TweenKind::Scale:
      t.SetLocalScale(Vec3(v));
      break;
    case TweenKind::Fade:
      if (Tintable* tint = FindTint()) {
        Color c = tint->GetTint();
        c.a = v.x;
        tint->SetTint(c);
      }
      break;
    case TweenKind::Colour:
      if (Tintable* tint = FindTint()) tint->SetTint({v.x, v.y, v.z, v.w});
      break;
  }
}

Tintable* Tween::FindTint() {
  // The owner reference goes empty when the component is destroyed, which guards the raw tint_
  // pointer and starts a new search. A miss is not remembered, so a Tintable added later is found.
  if (tintOwner_) return tint_;
  tint_ = nullptr;
  for (const auto& c : gameObject().components())
    if (auto* tint = dynamic_cast<Tintable*>(c.get())) {
      tintOwner_ = c.get();
      tint_ = tint;
      break;
    }
  return tint_;
}

Tween& Tween::ScaleTo(GameObject& obj, Vec3 target, float seconds) {
  Tween* tween = nullptr;
  for (const auto& c : obj.components())
    if (auto* t = dynamic_cast<Tween*>(c.get()); t && t->madeByScaleTo_) tween = t;
  if (!tween) {
    TweenDef d = TweenDef::Scale(obj.transform().localScale(), target, seconds);
    d.playOnStart = false;
    tween = &obj.AddComponent<Tween>(d);
    tween->madeByScaleTo_ = true;
  }
  // A reused tween starts from the scale the object has now, so interrupting a running one causes
  // no jump. Elapsed time and the killed flag must be reset before Play, which ignores completed
  // and killed tweens.
  tween->def.from = Vec4(obj.transform().localScale(), 0);
  tween->def.to = Vec4(target, 0);
  tween->def.duration = seconds;
  tween->elapsed_ = 0;
  tween->killed_ = false;
  tween->Play();
  return *tween;
}

}  // namespace engine
