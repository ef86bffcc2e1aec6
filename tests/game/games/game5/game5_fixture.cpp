#include "game5_fixture.h"

#include "game/flow/persistent_object.h"
#include "game/games/game5/game05_scene.h"
#include "game/support/headless_game.h"

namespace moxel::testing {

void Game5::SetUp() {
  AddHeadlessSystems(e);
  e.trace.AddListener([this](const nlohmann::json& j) { events.push_back(j); });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(7, "Game_05", [](engine::Engine& en) { BuildGame05Scene(en, SharedClips()); });
  e.Boot(0);
  e.LoadSceneNow(7);
  gm = e.Find("_Master")->GetComponent<GameManager>();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel5>();
  ring = e.Find("Enemy Manager")->GetComponent<G05_EnemyManager>();
}

void Game5::Frames(int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
}

void Game5::StartRun() {
  Seconds(1.5f);
  e.input.QueuePress({540, 1500});
  e.input.QueueRelease();
  Frames(2);
  ASSERT_TRUE(gm->fsm.Is(GameManager::States::Play));
}

void Game5::DragFromCentre(float dx, float dy) {
  e.input.QueuePress({540, 960});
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

int Game5::Sounds(const std::string& clip) const {
  int n = 0;
  for (auto& j : events)
    if (j["ev"] == "sound" && j["clip"] == clip && j["action"] != "stop") ++n;
  return n;
}

}  // namespace moxel::testing
