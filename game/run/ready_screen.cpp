// The ready screen with the tutorial, the press feedback, and the scene's button dispatcher.
#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/common/ui_motion.h"
#include "game/content/game_ui/game_scene_ui_names.h"
#include "game/flow/sound_manager.h"
#include "game/games/game_catalogue.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The ready screen's elements snap onto their places within 0.01, except the goal panel.
void Slide(GameObject* o, Vec2 target, float factor, bool snap) {
  SlideStep(o, target, factor, snap ? 0.01f : 0);
}

// X and Y dereference without a test, so callers check the reference first.
float X(const engine::Ref<GameObject>& o) {
  return o->transform().localPosition().x;
}
float Y(const engine::Ref<GameObject>& o) {
  return o->transform().localPosition().y;
}

}  // namespace

// A scene name missing from the catalogue leaves the texts and the warning's place as they are. A
// goalLineSpacing of 0 or less keeps the text's own spacing.
void GameManager::SetTutorialTitle() {
  if (const GameInfo* game = GameBySceneName(engine().scenes.ActiveName())) {
    const TutorialText& t = game->tutorial;
    if (tutorialPanel)
      if (auto* title = tutorialPanel->GetComponentInChildren<engine::Text>(true)) {
        title->SetText(t.title);
        title->SetFontSize(t.titleSize);
      }
    if (tutorialGoalPanel)
      if (auto* goal = tutorialGoalPanel->GetComponentInChildren<engine::Text>(true)) {
        goal->SetText(t.goal);
        goal->SetFontSize(t.goalSize);
        if (t.goalLineSpacing > 0) goal->SetLineSpacing(t.goalLineSpacing);
      }
    if (speedUpWarningObj) speedUpWarningObj->transform().SetLocalPosition({0, t.warningY, 0});
  }
}

// Called every frame by Init_Update while the time scale is 0, hence the real delta. The factor is
// the share of the remaining way covered in a frame: at 0.016 s it is 0.16.
void GameManager::GUI_SwipeReadyPanel() {
  const float k = 10 * engine().time.RealDelta();
  const int fix = engine().store.Read("AspectRatioFix");
  const float g = fix == 1 ? -665.f : (fix == 2 ? -706.f : -565.f);
  if (!showTutorialPanel) {
    if (readyObj && X(readyObj) != 0) Slide(readyObj.get(), {0, 0}, k, true);
    if (tutorialPanel && Y(tutorialPanel) != 1500) {
      Slide(tutorialPanel.get(), {0, 1500}, k, true);
      // The goal panel's own slide has no snap, so it is set exactly on its target when the
      // tutorial panel lands. That lets the inequality test below turn false and end the slide.
      if (Y(tutorialPanel) == 1500 && tutorialGoalPanel)
        tutorialGoalPanel->transform().SetLocalPosition({0, -870, 0});
    }
    if (tutorialGoalPanel && Y(tutorialGoalPanel) != -870)
      Slide(tutorialGoalPanel.get(), {0, -870}, k, false);
    if (showTutorialButton) {
      if (!showTutorialButtonDelay) {
        Slide(showTutorialButton.get(), {0, -520}, k, true);
      } else if (!tutorialDelayStarted_) {
        // Set before the sequence starts, so that this per-frame code starts it once.
        tutorialDelayStarted_ = true;
        StartSequence(ShowTutorialButtonDelay());
      }
    }
  } else {
    // At -800 the ready object is far from the centre, and showTutorialPanel blocks the start as
    // well, so a tap on the open tutorial doesn't begin the run.
    if (readyObj && X(readyObj) != -800) Slide(readyObj.get(), {-800, 0}, k, true);
    if (tutorialPanel && Y(tutorialPanel) != 25) {
      Slide(tutorialPanel.get(), {0, 25}, k, true);
      if (Y(tutorialPanel) == 25 && tutorialGoalPanel)
        tutorialGoalPanel->transform().SetLocalPosition({0, g, 0});
    }
    if (tutorialGoalPanel && Y(tutorialGoalPanel) != g) Slide(tutorialGoalPanel.get(), {0, g}, k, false);
    if (showTutorialButton) Slide(showTutorialButton.get(), {0, -870}, k, true);
  }
}

engine::Sequence GameManager::ShowTutorialButtonDelay() {
  // Scaled time stands still on the ready screen, so this wait counts real seconds.
  co_await engine::WaitReal{1.2f};
  showTutorialButtonDelay = false;
}

void GameManager::PlayButtonAnimation(GameObject& obj) {
  PlayPressFeedback(obj, sound.get());
}

// Buttons are told apart by object name, so renaming one in the scene without its ui_names
// constant cuts it off from its action.
void GameManager::GUI_ButtonAction(GameObject& obj) {
  const std::string& name = obj.name();
  if (name == ui_names::kShowTutorialButton) {
    // Setting the flag is enough: GUI_SwipeReadyPanel reads it on each frame and moves the panels.
    showTutorialPanel = true;
    PlayButtonAnimation(obj);
  } else if (name == ui_names::kCloseTutorialPanelButton) {
    showTutorialPanel = false;
  } else if (name == ui_names::kVideoRewardButton) {
    GUI_VideoReward(obj);
  } else if (name == ui_names::kScreenshotFrame) {
    ShareScreenshot();
  } else if (name == ui_names::kHideScreenshotArea) {
    HideScreenshot();
  } else {
    SetupButtonRow(obj);  // the settings rows: results_settings.cpp; other names do nothing
  }
}

}  // namespace moxel
