#include "game3_fixture.h"

#include <cstdio>

#include "game/flow/persistent_object.h"
#include "game/games/game3/game03_scene.h"
#include "game/support/headless_game.h"

namespace moxel::testing {

void Game3::SetUp() {
  AddHeadlessSystems(e);
  e.trace.AddListener([this](const nlohmann::json& j) { events.push_back(j); });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(5, "Game_03", [](engine::Engine& en) { BuildGame03Scene(en, SharedClips()); });
  e.Boot(0);
  e.LoadSceneNow(5);
  gm = e.Find("_Master")->GetComponent<GameManager>();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel3>();
  stream = e.Find("Platforms")->GetComponent<G03_PlatformStream>();
}

void Game3::Frames(int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
}

void Game3::StartRun() {
  Seconds(1.5f);
  e.input.QueuePress({540, 1500});
  e.input.QueueRelease();
  Frames(1);
  ASSERT_TRUE(gm->fsm.Is(GameManager::States::Play));
}

engine::GameObject& Game3::Stone(int slot) {
  char name[32];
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

int Game3::Sounds(const std::string& clip) const {
  int n = 0;
  for (auto& j : events)
    if (j["ev"] == "sound" && j["clip"] == clip && j["action"] != "stop") ++n;
  return n;
}

}  // namespace moxel::testing
