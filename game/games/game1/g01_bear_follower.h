// Game 1's follower: carries the bear, the cameras and the camera's target to the right while
// the run plays.
#pragma once

#include "engine/core/component.h"

namespace moxel {

class GameManager;

class G01_BearFollower : public engine::Behaviour {
 public:
  engine::Ref<GameManager> gameManager;  // authored
  float moveSpeed = 0;                   // authored, units/s

  void OnTick() override;
};

}  // namespace moxel
