// The director of the opening cinematic: a fixed schedule of timed actions (scaled seconds from
// the first frame) over the scene's cameras, bear, parrots, feather, bubbles, logos and sounds;
// per-tick swipes of the logos and the skip button; the skip. It ends by loading the menu at
// 43.9 s, or 0.4 s after the skip button is pressed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/sequence/sequence.h"

namespace engine {
class ParticleSystem;
class Tween;
}  // namespace engine

namespace moxel {

class CameraControl;
class OpeningObjectFadeInOut;
class SoundManager;
class TransitionScreen;

class OpeningSceneManager : public engine::Behaviour {
 public:
  static constexpr float kLogoX = 29.40765f;   // local x where the maker's logo and presents line rest
  static constexpr float kEndTime = 43.9f;     // scaled seconds: the timeline loads the menu
  static constexpr float kSkipDelay = 0.4f;    // scaled seconds from the skip press to the menu load
  static constexpr float kSkipShownY = -500;   // canvas units: the skip button brought in
  static constexpr float kSkipHiddenY = -800;  // canvas units: below the screen
  static constexpr int kMenuScene = 2;

  // Authored references.
  engine::Ref<engine::GameObject> camera1, camera2, camera3, camera3_2, camera4, camera5;
  engine::Ref<CameraControl> cameraControl;        // shaken in the first shot
  engine::Ref<CameraControl> camera3Control;       // shaken in the middle shots
  engine::Ref<engine::GameObject> bear;            // animation player with the bear clips
  engine::Ref<engine::GameObject> bearController;  // animation player moving the bear
  engine::Ref<engine::ParticleSystem> bearParticleEffect;
  engine::Ref<engine::GameObject> bearShineEffect;
  engine::Ref<engine::Tween> bearSpeakTween;
  engine::Ref<engine::GameObject> feather;
  engine::Ref<engine::GameObject> parrotoController, parrotoController2, parrotoController3,
      parrotoController4, parrotoController5, parrotoController6, parrotoController7, parrotoController8,
      parrotoController9;
  engine::Ref<engine::GameObject> dialog1, tweet, attentionController;
  engine::Ref<engine::GameObject> QVLogo;
  engine::Ref<OpeningObjectFadeInOut> FadeQVLogo;
  engine::Ref<engine::GameObject> presentsSprite;
  engine::Ref<OpeningObjectFadeInOut> FadePresentsSprite;
  engine::Ref<engine::GameObject> MXLogo;
  engine::Ref<OpeningObjectFadeInOut> FadeMXLogo;
  engine::Ref<engine::GameObject> CubeBearOpeningAnimationSound;  // its source plays while it is active
  engine::Ref<engine::GameObject> Music;                          // the opening's music track
  // The bear fur the feather's magic turns to (on the shared fur material; put back when the
  // scene ends). Null: no skin change.
  engine::TexturePtr magicSkin;

  // Found when the director is created.
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<TransitionScreen> persistentObj;
  engine::Ref<SoundManager> sound;
  bool skipButtonActivated = false;
  bool magicSoundPlayed = false;

  void OnCreate() override;
  void OnStart() override;
  void OnTick() override;
  void OnDestroy() override;

  // Bound to the full-screen touch control: brings the skip button in, or takes it away.
  void SkipButtonTrigger();
  // Bound to the skip button: closes the curtain and loads the menu 0.4 s later.
  void SkipButtonPress();

 private:
  // The schedule (opening_schedule.cpp).
  void StartSchedule();
  engine::Sequence ActivateObjectAfterXSeconds(float seconds, engine::Ref<engine::GameObject> gameObj);
  engine::Sequence ActivateAndRepeatAfterXSeconds(float seconds, engine::Ref<engine::GameObject> gameObj);
  engine::Sequence DesactivateObjectAfterXSeconds(float seconds, engine::Ref<engine::GameObject> gameObj);
  engine::Sequence ActivateMusicAfterXSeconds(float seconds);
  engine::Sequence BearAnimation(float seconds, std::string anim);
  engine::Sequence BearControllerAnimation(float seconds, std::string anim);
  engine::Sequence BearSpeakTween(float seconds);
  engine::Sequence Parroto9AnimationFly2(float seconds, std::string anim);
  engine::Sequence AnimateParrotoNearCamAfterXSeconds(float seconds, engine::Ref<engine::GameObject> gameObj);
  engine::Sequence FadeOutQVLogoAfterXSeconds(float seconds);
  engine::Sequence FadeOutPresentsSpriteAfterXSeconds(float seconds);
  engine::Sequence PlayBearParticle(float seconds);
  engine::Sequence FeatherDisapear(float seconds1, float seconds);
  engine::Sequence CamShaker(float seconds, float seconds2, float seconds3);
  engine::Sequence CamShaker2(float seconds, float seconds2);
  engine::Sequence InitMXFader(float seconds1, float seconds2, float seconds3, float seconds4);
  engine::Sequence FadeOutMXAfterXSeconds(float seconds);
  engine::Sequence MagicAfterXSeconds(float seconds);
  engine::Sequence TakeOffAfterXSeconds(float seconds);
  engine::Sequence LevelLoader(float seconds);
  engine::Sequence WaitForAnimationToLoadLevel(float seconds, int level);
  void FirstCamSwap();
  void SecondCamSwap();
  void SecondCamSwap2();
  void ThirdCamSwap();
  void FourthCamSwap();
  void StartCam3Move();
  void StartCam6Move2();
  void PlayBearClip(const std::string& anim);
  void ChangeBearSkin();

  // Per-tick movers.
  void ObjectSwipeAnimation(engine::GameObject& gameObj, float posX, float t);
  void ObjectSwipeAnimationInverse(engine::GameObject& gameObj, float posX, float t);
  void MXOpeningSwiper(float posY, float t);
  void SwipeSkipButton();

  bool MusicMuted() const;
  // A wait that ends at a time of the schedule (scaled seconds from its start), so chained
  // steps do not drift by a frame each.
  engine::Wait Until(double scheduleTime) const;

  // Actions of the schedule that, once due, are issued at once and again on every frame tick.
  void RepeatFromNow(std::function<void()> action) {
    action();
    repeated_.push_back(std::move(action));
  }
  std::vector<std::function<void()>> repeated_;
  double start_ = 0;  // scaled clock when the schedule began
  bool skipping_ = false;
  engine::TexturePtr furBeforeMagic_;
};

}  // namespace moxel
