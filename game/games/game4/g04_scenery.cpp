// What the player sees of the climb besides the pairs: the off-screen watcher and its picture
// display, the picture's holder on the bear, and the walls and sky of the shaft.
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/text_mesh.h"
#include "game/games/game4/bear_controls_level4.h"
#include "game/games/game4/g04_world.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

void G04_GameOverWhenOffScreen::OnStart() {
  // Zero scale hides this score until OnLeaveView gives it a size.
  if (screenshotCamFixScore) screenshotCamFixScore->transform().SetLocalScale({0, 0, 0});
}

void G04_GameOverWhenOffScreen::OnLeaveView() {
  if (!parent) return;
  GameManager& gm = *parent->gameManager;
  if (!parent->offScreenScreenshot && !gm.fsm.Is(GameManager::States::GameOver)) {
    if (screenshotCamLogo) engine().Destroy(*screenshotCamLogo);
    if (screenshotCamScore) engine().Destroy(*screenshotCamScore);
    if (screenshotCamFixScore) {
      if (auto* mesh = screenshotCamFixScore->GetComponent<engine::TextMesh>())
        mesh->SetText(std::to_string(gm.currentScore));
      // Mirrored with the bear, so the text reads the right way whichever way it faces.
      const float s = parent->transform().localScale().x < 0 ? -kFixScale : kFixScale;
      screenshotCamFixScore->transform().SetLocalScale({s, kFixScale, kFixDepth});
    }
    // Set before GotHit, because GameOver reads it to leave the camera's own score out of the
    // picture.
    parent->offScreenScreenshot = true;
  }
  parent->GotHit();
}

// Copies position and facing but not rotation, so the holder doesn't tilt with the bear. Only the
// sign of the scale counts: -1.2 gives -1.
void G04_ScreenshotFollow::Follow() {
  if (!bear) return;
  transform().SetPosition(bear->transform().position());
  const float facing = bear->transform().localScale().x < 0 ? -1.f : 1.f;
  if (transform().localScale().x != facing) transform().SetLocalScale({facing, 1, 1});
}

void G04_Scenery::OnStart() {
  main_ = engine::Camera::Main(engine());
  if (GameObject* m = engine().Find("_Master")) gameManager_ = m->GetComponent<GameManager>();
  render_ = engine().GetSystem<engine::RenderSystem>();
  const float y0 = frame ? frame->transform().position().y : 0;
  segments_.clear();
  segments_.reserve(segmentCount);
  // Holds the centre of the next storey to place. With the frame at 0, recycleBelow 30 and height
  // 20 it starts at -20, so the lowest storey's bottom edge sits at -30.
  top_ = y0 - recycleBelow + segmentHeight / 2;
  for (int i = 0; i < segmentCount && !wallSegments.empty(); ++i) {
    const engine::Prefab& storey = wallSegments[i % wallSegments.size()];
    segments_.emplace_back(&engine().Instantiate(storey, {0, top_, 0}, engine::Identity(), &gameObject()));
    top_ += segmentHeight;
  }
  // Applies the sky colours at once instead of waiting for the first late tick.
  OnLateTick();
}

// Blends in two halves that meet at highSky. With spaceHeight 1000, height 250 is midway from
// lowSky to highSky and 750 midway from highSky to spaceSky; heights outside the range keep the
// end colours.
Color G04_Scenery::SkyAt(float height) const {
  const float t = engine::Clamp01(height / spaceHeight);
  return t < 0.5f ? engine::Lerp(lowSky, highSky, t * 2) : engine::Lerp(highSky, spaceSky, t * 2 - 1);
}

void G04_Scenery::OnLateTick() {
  const float y = frame ? frame->transform().position().y : 0;
  for (auto& seg : segments_) {
    if (!seg) continue;
    const Vec3 p = seg->transform().position();
    // A storey moves to the top once its upper edge is below the limit: with height 20 and
    // recycleBelow 30, one centred at -20 moves when the frame passes 20. Advancing top_ each time
    // keeps the storeys stacked without gaps.
    if (p.y + segmentHeight / 2 < y - recycleBelow) {
      seg->transform().SetPosition({p.x, top_, p.z});
      top_ += segmentHeight;
    }
  }
  // Both cameras and the fog share one colour, so the picture matches the view. Stars match the
  // sky up to height 150, are halfway to white at 600 and fully white from 1050.
  const Color sky = SkyAt(y);
  if (main_) main_->backgroundColor = sky;
  if (gameManager_ && gameManager_->screenshotCam) gameManager_->screenshotCam->backgroundColor = sky;
  if (render_) render_->settings.fog.color = sky;
  // Stars come out from a few hundred units up.
  if (stars) stars->color = engine::Lerp(sky, Color::White(), engine::Clamp01((y - 150) / 900));
}

}  // namespace moxel
