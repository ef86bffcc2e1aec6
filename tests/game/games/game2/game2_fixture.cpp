/*
 * Looks up the scene's objects by name or tag on each call, so the helpers still work after a
 * reload.
 */
#include "game2_fixture.h"

namespace moxel::testing {

void Game2::Reload() {
  Load();
  // The old pointer belongs to the scene just replaced and has to be fetched again.
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel2>();
  events.clear();
}

Level2_Enemy& Game2::Enemy(const char* name) {
  return *e.Find(name)->GetComponent<Level2_Enemy>();
}

Parroto& Game2::Parrot() {
  return *e.Find("Parroto")->GetComponent<Parroto>();
}

void Game2::SilenceEnemies() {
  for (const char* n : {"Enemy Quick", "Enemy Slow"}) e.Find(n)->SetActive(false);
}

Projectile& Game2::Shoot(const char* enemy, engine::Vec2 at) {
  engine::GameObject& o = e.Instantiate(Enemy(enemy).projectile, {at.x, at.y, 0});
  return *o.GetComponent<Projectile>();
}

std::vector<Projectile*> Game2::Shots() const {
  std::vector<Projectile*> out;
  e.ForEachObject([&](engine::GameObject& o) {
    // An object marked for destruction can still be visited here, so it is left out of the list.
    if (auto* p = o.GetComponent<Projectile>(); p && !o.destroyRequested()) out.push_back(p);
  });
  return out;
}

}  // namespace moxel::testing
