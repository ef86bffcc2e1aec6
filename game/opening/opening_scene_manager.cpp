/*
 * Directs the opening: OnCreate finds the skip button and the persistent object and sets the first
 * shot's camera, and OnStart opens the curtain where needed, records which scene is running and
 * starts the timed schedule. From then on each tick runs the repeated actions the schedule has
 * added, then eases the maker's logo and the skip button. A tap toggles a flag that the easing
 * reads; pressing the button closes the curtain and starts the delayed load of the menu.
 */
#include "game/opening/opening_scene_manager.h"

#include <cassert>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "game/common/camera_control.h"
#include "game/common/ui_motion.h"
#include "game/content/bear/cube_bear.h"
#include "game/flow/sound_manager.h"
#include "game/flow/transition_screen.h"
#include "game/opening/opening_object_fade_in_out.h"

namespace moxel {

using engine::Vec2;
using engine::Vec3;

void OpeningSceneManager::OnCreate() {
  skipButton = engine().Find("Skip Button");
  assert(skipButton && "OpeningSceneManager: the scene has no \"Skip Button\"");
  skipButton->transform().SetLocalPosition({0, kSkipHiddenY, 0});
  camera1->SetActive(true);
  for (auto* cam : {&camera2, &camera3, &camera4, &camera5}) (*cam)->SetActive(false);
  engine::GameObject* p = engine().Find("Persistent_Obj");
  assert(p && "OpeningSceneManager: \"Persistent_Obj\" is missing");
  persistentObj = p->GetComponent<TransitionScreen>();
  sound = p->GetComponent<SoundManager>();
}

void OpeningSceneManager::OnStart() {
  auto& store = engine().store;
  const int fix = store.Read("AspectRatioFix");
  // Values 1 and 2 shrink the title to 0.8 and 0.75 of its built size; other values leave it
  // alone.
  if (fix == 1 || fix == 2)
    MXLogo->transform().SetLocalScale(MXLogo->transform().localScale() * (fix == 1 ? 0.8f : 0.75f));
  if (store.Read("PreviousSceneIsLogoScreen") == 0)
    persistentObj->fsm.ChangeState(TransitionScreen::States::TransitionEnd);
  store.Write("PreviousSceneIsGame", 0);
  store.Write("PreviousSceneIsOpening", 1);
  engine().time.SetSleepTimeout(engine::Time::kNeverSleep);
  if (bearShineEffect && bearShineEffect->activeSelf()) bearShineEffect->SetActive(false);
  StartSchedule();
}

void OpeningSceneManager::OnTick() {
  for (size_t i = 0; i < repeated_.size(); ++i) repeated_[i]();
  ObjectSwipeAnimation(*QVLogo, kLogoX, 5);
  SwipeSkipButton();
}

void OpeningSceneManager::OnDestroy() {
  // The fur material is shared by every bear of this engine: the magic belongs to this showing only.
  if (furBeforeMagic_) BearLook::Of(engine()).fur->mainTexture = furBeforeMagic_;
}

void OpeningSceneManager::ObjectSwipeAnimation(engine::GameObject& gameObj, float posX, float t) {
  engine::Transform& tr = gameObj.transform();
  const Vec3 p = tr.localPosition();
  // Each tick covers a share of the distance left, 8% at a delta of 0.016 s, so it would only
  // creep towards posX; the 0.01 margin ends it with a snap. It expects an approach from smaller
  // x.
  tr.SetLocalPosition(engine::Lerp(p, Vec3(posX, p.y, p.z), t * engine().time.Delta()));
  const Vec3 moved = tr.localPosition();
  if (moved.x >= posX - 0.01f) {
    // Reached on every tick once the logo has arrived, so the presents line starts its own slide
    // only then.
    ObjectSwipeAnimationInverse(*presentsSprite, posX, t);
    tr.SetLocalPosition({posX, moved.y, moved.z});
  }
}

// Approaches from larger x; an object already left of posX is set to it at once.
void OpeningSceneManager::ObjectSwipeAnimationInverse(engine::GameObject& gameObj, float posX, float t) {
  engine::Transform& tr = gameObj.transform();
  Vec3 p = tr.localPosition();
  p.x = engine::Lerp(p.x, posX, t * engine().time.Delta());
  if (p.x <= posX + 0.01f) p.x = posX;
  tr.SetLocalPosition(p);
}

void OpeningSceneManager::MXOpeningSwiper(float posY, float t) {
  engine::Transform& tr = MXLogo->transform();
  Vec3 p = tr.localPosition();
  p.y = engine::Lerp(p.y, posY, t * engine().time.Delta());
  if (p.y <= posY + 0.01f) p.y = posY;
  tr.SetLocalPosition(p);
}

void OpeningSceneManager::SwipeSkipButton() {
  // Uses real time, so the button keeps its pace when the time scale changes.
  SlideStep(skipButton->transform(), {0, skipButtonActivated ? kSkipShownY : kSkipHiddenY},
            7 * engine().time.RealDelta(), 0.01f);
}

void OpeningSceneManager::SkipButtonTrigger() {
  skipButtonActivated = !skipButtonActivated;
}

void OpeningSceneManager::SkipButtonPress() {
  PlayPressFeedback(*skipButton, sound.get());
  persistentObj->fsm.ChangeState(TransitionScreen::States::TransitionStart);
  // From now on the skip decides when the menu comes, even in the timeline's last half second.
  skipping_ = true;
  StartSequence(WaitForAnimationToLoadLevel(kSkipDelay, kMenuScene));
}

bool OpeningSceneManager::MusicMuted() const {
  return engine().store.Read("MusicMute") == 1;
}

}  // namespace moxel
