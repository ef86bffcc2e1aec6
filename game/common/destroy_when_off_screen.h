// Removes an object once its own object has spent a set total time out of the camera's view.
#pragma once

#include "engine/core/component.h"

namespace moxel {

class DestroyWhenOffScreen : public engine::Behaviour {
 public:
  float timer = 5;  // seconds of out-of-view time left
  engine::Ref<engine::GameObject> parent;

  void OnLeaveView() override { startTimer = true; }
  void OnEnterView() override { startTimer = false; }
  void OnTick() override;

 private:
  bool startTimer = false;
};

}  // namespace moxel
