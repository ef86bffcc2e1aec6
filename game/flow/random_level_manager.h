// Random-level mode: the list of playable games and the draw of the next one.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace moxel {

class RandomLevelManager : public engine::Behaviour {
 public:
  std::vector<int> randomLevelList;  // game numbers 1..6, in the order added
  int currentLevel = 0;              // build index (3..8) of the game scene last created
  int randomListIndex = 0;
  int nextRandomLevel = 0;

  void OnStart() override;
  // Build index (3..8) of a random listed game other than currentLevel.
  int NextRandomLevel();
};

}  // namespace moxel
