/*
 * Loads Game 6's scene for a test, keeps pointers to its main components and lets tests count
 * state changes and place cubes.
 */
#include "game6_fixture.h"

#include "game/support/headless_game.h"

namespace moxel::testing {

Game6World::Game6World(uint64_t seed, Game06Tuning tuning, int aspectRatioFix)
    : GameWorld(6, seed, [tuning](engine::Engine& en) { BuildGame06Scene(en, SharedClips(), tuning); }) {
  // Written before Load(), because the scene is built there and reads it.
  e.store.Write("AspectRatioFix", aspectRatioFix);
  Load();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel6>();
  levels = e.Find("Level Manager")->GetComponent<G06_LevelManager>();
  cubes = e.Find("Obstacle Manager")->GetComponent<G06_ObstacleManager>();
  frame = e.Find("Slide Frame");
}

int Game6World::StateChanges(const std::string& object) const {
  int n = 0;
  for (auto& j : events)
    if (j["ev"] == "state" && j["object"] == object) ++n;
  return n;
}

void Game6World::SetLanes(std::initializer_list<float> xs) {
  size_t i = 0;
  for (float x : xs) {
    // at() throws if more lanes are given than there are cubes; with fewer, the remaining cubes
    // stay put.
    engine::GameObject& cube = *cubes->obstacles().at(i++);
    const engine::Vec3 p = cube.transform().position();
    cube.transform().SetPosition({x, p.y, p.z});
  }
}

}  // namespace moxel::testing
