/*
 * Loads the scene first, since the bear is found in it.
 */
#include "game1_fixture.h"

namespace moxel::testing {

void Game1::SetUp() {
  Load();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel1>();
}

}  // namespace moxel::testing
