/*
 * Loads the scene before each test and caches the bear and the platform stream, which the tests
 * then use directly.
 */
#include "game3_fixture.h"

#include <cstdio>

namespace moxel::testing {

void Game3::SetUp() {
  Load();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel3>();
  stream = e.Find("Platforms")->GetComponent<G03_PlatformStream>();
}

engine::GameObject& Game3::Stone(int slot) {
  char name[32];
  // The slot is padded to two digits, so slot 5 looks up "Platform (05)".
  std::snprintf(name, sizeof name, "Platform (%02d)", slot);
  return *e.Find(name);
}

void Game3::ClearStream() {
  e.Find("Platforms")->SetActive(false);
}

engine::GameObject& Game3::Post(float x) {
  engine::GameObject& post = e.CreateObject("Test Post");
  post.SetTag("Obstacle");
  post.transform().SetPosition({x, -0.5f, 0});
  post.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.3f, 1, 0.3f}});
  return post;
}

}  // namespace moxel::testing
