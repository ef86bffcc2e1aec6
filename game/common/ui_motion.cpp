/*
 * Moves interface elements one step per call and restarts a button's press clip, keeping no state
 * between calls.
 */
#include "game/common/ui_motion.h"

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "game/flow/sound_manager.h"

namespace moxel {

bool SlideStep(engine::Transform& t, engine::Vec2 target, float factor, float snap) {
  const engine::Vec3 p = t.localPosition();
  engine::Vec2 q = engine::Lerp(engine::Vec2(p.x, p.y), target, factor);
  // A lerp alone may only near the target, so the snap makes the equality below reachable: with
  // snap 0.5, a remaining 0.4 lands exactly.
  if (snap > 0 && glm::length(q - target) <= snap) q = target;
  t.SetLocalPosition({q.x, q.y, 0});
  return q == target;
}

bool SlideStep(engine::GameObject* element, engine::Vec2 target, float factor, float snap) {
  return element && SlideStep(element->transform(), target, factor, snap);
}

float PlayPressFeedback(engine::GameObject& button, SoundManager* sound) {
  auto* anim = button.GetComponent<engine::Animation>();
  if (anim && anim->IsPlaying()) anim->Stop("GUI_ButtonPress");
  if (sound) sound->PlayAudio(sound->Pick(sound->buttonPress));
  // Tested after the sound, so a button without the clip is still heard.
  if (!anim || !anim->HasClip("GUI_ButtonPress")) return 0;
  anim->Play("GUI_ButtonPress");
  return anim->GetClipLength("GUI_ButtonPress");
}

}  // namespace moxel
