/*
 * Loads the scene, looks up the bear and the ring for the tests, and plays finger input one event
 * per frame.
 */
#include "game5_fixture.h"

namespace moxel::testing {

void Game5::SetUp() {
  Load();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel5>();
  ring = e.Find("Enemy Manager")->GetComponent<G05_EnemyManager>();
}

void Game5::DragFromCentre(float dx, float dy) {
  e.input.QueuePress({540, 960});
  // The press gets its own frame, so the move starts from a finger already down.
  Frames(1);
  e.input.QueueMove({540 + dx, 960 + dy});
  Frames(1);
}

void Game5::Release() {
  e.input.QueueRelease();
  Frames(1);
}

engine::Vec2 Game5::BearXY() const {
  const engine::Vec3 p = bear->transform().localPosition();
  return {p.x, p.y};
}

}  // namespace moxel::testing
