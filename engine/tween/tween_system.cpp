#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace engine {

TweenSystem::TweenSystem(Engine&) {}

void TweenSystem::Register(Tween& t) {
  tweens_.emplace_back(&t);
}

void TweenSystem::Advance(float delta, float realDelta) {
  // Tweens added during the pass (ScaleTo from a hook) start next frame.
  // Destroyed tweens met on the way are dropped after it (one destroyed during it, next frame).
  const size_t n = tweens_.size();
  bool dead = false;
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (!t)
      dead = true;
    else if (t->ActiveAndEnabled())
      t->Advance(delta, realDelta);
  }
  if (dead)
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Ref<Tween>& r) { return !r; }),
                  tweens_.end());
}

}  // namespace engine
