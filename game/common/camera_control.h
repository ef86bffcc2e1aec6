// The main camera's behaviour: turns toward an optional target and plays a short random shake.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace moxel {

class CameraControl : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  float damping = 6;
  bool smooth = true;
  bool shaking = false;
  float shakeIntensity = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnLateTick() override;
  // Starts (or restarts from the current pose) a shake of 41 late ticks.
  void DoShake();

 private:
  engine::Vec3 OriginalPos{0, 0, 0};
  engine::Quat OriginalRot{0, 0, 0, 0};
  float shakeDecay = 0;
  engine::GameObject* self_ = nullptr;
};

}  // namespace moxel
