#include "game4_fixture.h"

#include "game/flow/persistent_object.h"
#include "game/games/game4/game04_scene.h"
#include "game/support/headless_game.h"

namespace moxel::testing {

void Game4::SetUp() {
  AddHeadlessSystems(e);
  e.trace.AddListener([this](const nlohmann::json& j) { events.push_back(j); });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(6, "Game_04", [](engine::Engine& en) { BuildGame04Scene(en, SharedClips()); });
  e.Boot(0);
  Reload();
}

void Game4::Reload() {
  e.LoadSceneNow(6);
  events.clear();
  gm = e.Find("_Master")->GetComponent<GameManager>();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel4>();
  spawn = e.Find("Obstacle Spawn")->GetComponent<G04_ObstacleSpawn>();
}

void Game4::Frames(int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
}

void Game4::StartRun() {
  Seconds(1.5f);
  e.input.QueuePress({540, 1500});
  e.input.QueueRelease();
  Frames(1);
  ASSERT_TRUE(gm->fsm.Is(GameManager::States::Play));
}

int Game4::Sounds(const std::string& clip) const {
  int n = 0;
  for (auto& j : events)
    if (j["ev"] == "sound" && j["clip"] == clip && j["action"] != "stop") ++n;
  return n;
}

int Game4::Count(const std::string& name) const {
  int n = 0;
  for (auto& root : e.scenes.active().roots())
    if (root->name() == name) ++n;
  return n;
}

}  // namespace moxel::testing
