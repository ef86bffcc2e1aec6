/*
 * Age mode weighs the time since the first tick against the clip's length; position mode returns
 * before that check.
 */
#include "game/common/destroy_self.h"

#include "engine/anim/animation.h"
#include "engine/core/engine.h"

namespace moxel {

void DestroySelf::OnTick() {
  timer += engine().time.Delta();
  if (atXPosition) {
    if (transform().position().x <= XPos) engine().Destroy(gameObject());
    return;
  }
  if (foundAt_ != engine().structureVersion()) {
    anim_ = gameObject().GetComponent<engine::Animation>();
    foundAt_ = engine().structureVersion();
  }
  const engine::Animation* anim = anim_;
  const float length = anim && anim->clip() ? anim->clip()->length() : 0.f;
  // A 0.8 s clip removes the object after 1.8 s; without a clip, after 1 s.
  if (timer > length + 1.f) {
    if (onlyDisable)
      gameObject().SetActive(false);
    else
      engine().Destroy(gameObject());
  }
}

}  // namespace moxel
