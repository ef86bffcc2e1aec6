#include "game2_fixture.h"

#include "game/flow/persistent_object.h"
#include "game/games/game2/game02_scene.h"
#include "game/support/headless_game.h"

namespace moxel::testing {

void Game2::SetUp() {
  AddHeadlessSystems(e);
  e.trace.AddListener([this](const nlohmann::json& j) { events.push_back(j); });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(4, "Game_02", [](engine::Engine& en) { BuildGame02Scene(en, SharedClips()); });
  e.Boot(0);
  Reload();
}

void Game2::Reload() {
  e.LoadSceneNow(4);
  gm = e.Find("_Master")->GetComponent<GameManager>();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel2>();
  events.clear();
}

void Game2::Frames(int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
}

void Game2::StartRun() {
  Seconds(1.5f);
  e.input.QueuePress({540, 1500});
  e.input.QueueRelease();
  Frames(1);
  ASSERT_TRUE(gm->fsm.Is(GameManager::States::Play));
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
    if (auto* p = o.GetComponent<Projectile>(); p && !o.destroyRequested()) out.push_back(p);
  });
  return out;
}

int Game2::Sounds(const std::string& clip) const {
  int n = 0;
  for (auto& j : events)
    if (j["ev"] == "sound" && j["clip"] == clip && j["action"] != "stop") ++n;
  return n;
}

int Game2::Stops(const std::string& source) const {
  int n = 0;
  for (auto& j : events)
    if (j["ev"] == "sound" && j["source"] == source && j["action"] == "stop") ++n;
  return n;
}

}  // namespace moxel::testing
