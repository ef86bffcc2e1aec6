/*
 * Aims a cloud's lightning bolt at the bear, shades cloud boxes by depth and measures a distance.
 * The bolt is aimed once, on activation; the other two behaviours look up CamPos at start and read
 * its position each tick, doing nothing if it was not found.
 */
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/games/game5/g05_enemies.h"

namespace moxel {

using engine::Vec3;

void G05_Lightning::OnActivate() {
  if (aimed_ || !bear) return;
  aimed_ = true;
  const Vec3 self = transform().position();
  const Vec3 target = bear->transform().position();
  // Points away from the bear because the bolt art runs along -x. A cloud at (0, 5) with the bear
  // at (0, 0) gives 90 degrees, which turns -x straight down.
  moveDirection = self - target;
  if (moveDirection == Vec3(0)) return;
  // The bolt reaches the centre at scale 1; a bear far off (dashing across) needs it longer.
  if (glm::length(engine::Vec2(self.x - target.x, self.y - target.y)) > 5.5f) {
    const Vec3 s = transform().localScale();
    transform().SetLocalScale({2 * s.x, 0.75f * s.y, 0});
  }
  const float degrees = std::atan2(moveDirection.y, moveDirection.x) * 57.29578f;
  transform().SetRotation(engine::FromEuler(0, 0, degrees));
}

void G05_Cloud::OnStart() {
  camPos = engine().Find("CamPos");
  renderer_ = gameObject().GetComponent<engine::MeshRenderer>();
}

void G05_Cloud::OnTick() {
  if (!camPos || !renderer_) return;
  cameraZ = {0, 0, camPos->transform().position().z};
  posZ = {0, 0, transform().position().z};
  cameraDistance = glm::distance(cameraZ, posZ);
  renderer_->SetTint(
      engine::Lerp(startColor, destColor, engine::Clamp01(cameraDistance / maxCameraDistance)));
}

void G05_DebugGetCloudDistance::OnStart() {
  camPos = engine().Find("CamPos");
}

void G05_DebugGetCloudDistance::OnTick() {
  if (!camPos) return;
  tempvalue = glm::distance(transform().position(), camPos->transform().position());
  if (tempvalue > maxValue) maxValue = tempvalue;
}

}  // namespace moxel
