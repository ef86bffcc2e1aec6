/*
 * Each late tick first turns the camera toward its target, then lets a running shake overwrite
 * that rotation with a jitter around the pose DoShake saved. Offsets start from the saved pose, so
 * they do not add up from tick to tick.
 */
#include "game/common/camera_control.h"

#include "engine/core/engine.h"

namespace moxel {

void CameraControl::OnCreate() { self_ = &gameObject(); }
void CameraControl::OnStart() { shaking = false; }

void CameraControl::DoShake() {
  OriginalPos = self_->transform().position();
  OriginalRot = self_->transform().rotation();
  shakeDecay = 0.001f;
  shakeIntensity = 0.04f;
  shaking = true;
}

void CameraControl::OnLateTick() {
  engine::Transform& t = self_->transform();
  if (target) {
    const engine::Vec3 d = target->transform().position() - t.position();
    if (smooth) {
      const engine::Quat look = engine::LookRotation(d, {0, 1, 0});
      // At 60 ticks per second and damping 6, each tick covers about a tenth of the remaining
      // turn.
      t.SetRotation(engine::Slerp(t.rotation(), look, engine().time.Delta() * damping));
    } else if (glm::length(d) > 0) {
      t.SetRotation(engine::FromToRotation({0, 0, -1}, glm::normalize(d)));
    }
  }
  if (shakeIntensity > 0) {
    auto& rnd = engine().random;
    t.SetPosition(OriginalPos + rnd.InsideUnitSphere() * shakeIntensity);
    const float r1 = rnd.Range(-shakeIntensity, shakeIntensity);
    const float r2 = rnd.Range(-shakeIntensity, shakeIntensity);
    const float r3 = rnd.Range(-shakeIntensity, shakeIntensity);
    const float r4 = rnd.Range(-shakeIntensity, shakeIntensity);
    // The jittered quaternion is renormalised (SetRotation does it) so the camera never skews.
    t.SetRotation(engine::Quat(OriginalRot.w + r4 * 0.2f, OriginalRot.x + r1 * 0.2f, OriginalRot.y + r2 * 0.2f,
                               OriginalRot.z + r3 * 0.2f));
    shakeIntensity -= shakeDecay;
  } else if (shaking) {
    // The flag drops one late tick after the last jitter.
    shaking = false;
  }
}

}  // namespace moxel
