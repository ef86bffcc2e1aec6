/*
 * Loads the scene afresh and looks its main objects up again, since a reload replaces them; also
 * counts root objects by name.
 */
#include "game4_fixture.h"

namespace moxel::testing {

void Game4::Reload() {
  Load();
  events.clear();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel4>();
  spawn = e.Find("Obstacle Spawn")->GetComponent<G04_ObstacleSpawn>();
}

int Game4::Count(const std::string& name) const {
  int n = 0;
  for (auto& root : e.scenes.active().roots())
    if (root->name() == name) ++n;
  return n;
}

}  // namespace moxel::testing
