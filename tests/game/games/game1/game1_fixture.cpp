#include "game1_fixture.h"

#include "game/flow/persistent_object.h"
#include "game/games/game1/game01_scene.h"
#include "game/support/headless_game.h"

namespace moxel::testing {

void Game1::SetUp() {
  AddHeadlessSystems(e);
  e.trace.AddListener([this](const nlohmann::json& j) { events.push_back(j); });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(3, "Game_01", [](engine::Engine& en) { BuildGame01Scene(en, SharedClips()); });
  e.Boot(0);
  e.LoadSceneNow(3);
  gm = e.Find("_Master")->GetComponent<GameManager>();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel1>();
}

void Game1::Frames(int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
}

void Game1::StartRun() {
  Seconds(1.5f);
  e.input.QueuePress({540, 1500});
  e.input.QueueRelease();
  Frames(1);
  ASSERT_TRUE(gm->fsm.Is(GameManager::States::Play));
}

int Game1::Sounds(const std::string& clip) const {
  int n = 0;
  for (auto& j : events)
    if (j["ev"] == "sound" && j["clip"] == clip && j["action"] != "stop") ++n;
  return n;
}

}  // namespace moxel::testing
