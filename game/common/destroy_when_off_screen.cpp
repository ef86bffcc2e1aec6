/*
 * The countdown pauses in view and later resumes where it stopped; nothing here refills it.
 */
#include "game/common/destroy_when_off_screen.h"

#include "engine/core/engine.h"

namespace moxel {

void DestroyWhenOffScreen::OnTick() {
  if (!startTimer) return;
  timer -= engine().time.Delta();
  if (timer <= 0 && parent) engine().Destroy(*parent);
}

}  // namespace moxel
