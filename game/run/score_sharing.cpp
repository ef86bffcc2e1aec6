// Sharing the score picture: the tilted frame that grows out of the share button.
#include "engine/core/engine.h"
#include "engine/platform/share_sheet.h"
#include "game/content/game_ui/game_scene_ui_names.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {
// Opens, closes and shares the score picture. The button handlers only flip showScreenshot;
// ScreenshotFrameAnimation, run repeatedly, eases the frame towards the centre at full size or
// back to the share button at size zero. A scale of exactly 1 is the shared sign that the frame is
// fully open, and closing or sharing waits for it.
GameObject* Frame(const engine::Ref<GameObject>& screenshotObj) {
  return screenshotObj ? screenshotObj->FindDescendant(ui_names::kScreenshotFrame) : nullptr;
}
}  // namespace

// Opens the picture with a fresh tilt of up to 15 degrees either way, or closes it once fully
// grown. A press while it is still growing leaves it growing. During a level load it can't open,
// and only the settings panel closes.
void GameManager::GUI_ShareScore(GameObject& obj) {
  PlayButtonAnimation(obj);
  GameObject* frame = Frame(screenshotObj);
  if (!showScreenshot) {
    if (isLoadingLevel) {
      showSetupPanel = false;
      return;
    }
    if (frame)
      frame->transform().SetLocalEulerAngles({0, 0, static_cast<float>(engine().random.Range(-15, 15))});
    showScreenshot = true;
  }
  if (frame && frame->transform().localScale().x == 1.f) {
    if (hideScreenshotArea) hideScreenshotArea->SetActive(false);
    showScreenshot = false;
  }
  showSetupPanel = false;
}

void GameManager::ScreenshotFrameAnimation() {
  GameObject* frame = Frame(screenshotObj);
  if (!frame) return;
  engine::Transform& t = frame->transform();
  const float dt = engine().time.Delta();
  if (showScreenshot) {
    if (t.localScale().x != 1.f) {
      // Covers a share of the remaining distance per call: at dt 1/60 the share is 0.2, so the
      // scale goes 0, 0.2, 0.36. Easing alone would hardly ever hit 1, so the snap below makes the
      // exact comparisons work.
      Vec3 s = engine::Lerp(t.localScale(), Vec3(1), 12 * dt);
      if (glm::length(Vec2(s.x, s.y) - Vec2(1, 1)) <= 0.01f) s = Vec3(1);
      t.SetLocalScale(s);
    } else if (hideScreenshotArea && !hideScreenshotArea->activeSelf()) {
      hideScreenshotArea->SetActive(true);
    }
    if (t.localPosition().y != 0) {
      const Vec3 p = t.localPosition();
      Vec2 q = engine::Lerp(Vec2(p.x, p.y), Vec2(0, 0), 12 * dt);
      if (glm::length(q) <= 0.01f) q = {0, 0};
      t.SetLocalPosition({q.x, q.y, 0});
    }
  } else {
    if (t.localScale().x != 0.f) {
      Vec3 s = engine::Lerp(t.localScale(), Vec3(0), 20 * dt);
      if (glm::length(Vec2(s.x, s.y)) <= 0.01f) s = Vec3(0);
      t.SetLocalScale(s);
    }
    if (shareScoreButton && t.localPosition().y != shareScoreButton->transform().localPosition().y) {
      const Vec3 p = t.localPosition();
      const Vec3 b = shareScoreButton->transform().localPosition();
      Vec2 q = engine::Lerp(Vec2(p.x, p.y), Vec2(b.x, b.y), 20 * dt);
      // Only y is snapped, because y alone decides whether the move goes on; x may rest up to 0.01
      // away.
      if (glm::length(q - Vec2(b.x, b.y)) <= 0.01f) q.y = b.y;
      t.SetLocalPosition({q.x, q.y, 0});
    }
  }
}

void GameManager::ShareScreenshot() {
  GameObject* frame = Frame(screenshotObj);
  if (!showScreenshot || !frame || frame->transform().localScale().x != 1.f) return;
  if (auto* sheet = engine().GetSystem<engine::ShareSheet>()) sheet->Share(screenshot, "Moxel Score");
}

void GameManager::HideScreenshot() {
  GameObject* frame = Frame(screenshotObj);
  if (!showScreenshot || !frame || frame->transform().localScale().x != 1.f) return;
  if (hideScreenshotArea) hideScreenshotArea->SetActive(false);
  showScreenshot = false;
}

}  // namespace moxel
