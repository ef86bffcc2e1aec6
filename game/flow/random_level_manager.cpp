#include "game/flow/random_level_manager.h"

#include <string>

#include "engine/core/engine.h"

namespace moxel {

void RandomLevelManager::OnStart() {
  randomLevelList.push_back(1);
  randomLevelList.push_back(2);
  for (int n = 3; n <= 6; ++n)
    if (engine().store.Read("Level" + std::to_string(n) + "Unlocked") == 1) randomLevelList.push_back(n);
}

int RandomLevelManager::NextRandomLevel() {
  // Games 1 and 2 are always listed, so a different game exists whatever currentLevel is; a list
  // that somehow holds only the current game would loop forever, so it returns that game instead.
  bool anyOther = false;
  for (int n : randomLevelList) anyOther |= (n + 2 != currentLevel);
  if (!anyOther) return randomLevelList.empty() ? 3 : randomLevelList.front() + 2;
  for (;;) {
    randomListIndex = engine().random.Range(0, static_cast<int>(randomLevelList.size()));
    nextRandomLevel = randomLevelList[randomListIndex] + 2;
    if (nextRandomLevel != currentLevel) return nextRandomLevel;
  }
}

}  // namespace moxel
