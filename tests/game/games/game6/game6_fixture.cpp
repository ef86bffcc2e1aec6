#include "game6_fixture.h"

#include "game/flow/persistent_object.h"
#include "game/support/headless_game.h"

namespace moxel::testing {

Game6World::Game6World(uint64_t seed, Game06Tuning tuning, int aspectRatioFix)
    : e(engine::EngineConfig{.seed = seed}) {
  AddHeadlessSystems(e);
  e.trace.AddListener([this](const nlohmann::json& j) { events.push_back(j); });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(8, "Game_06",
                    [tuning](engine::Engine& en) { BuildGame06Scene(en, SharedClips(), tuning); });
  e.Boot(0);
  e.store.Write("AspectRatioFix", aspectRatioFix);
  e.LoadSceneNow(8);
  gm = e.Find("_Master")->GetComponent<GameManager>();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel6>();
  levels = e.Find("Level Manager")->GetComponent<G06_LevelManager>();
  cubes = e.Find("Obstacle Manager")->GetComponent<G06_ObstacleManager>();
  frame = e.Find("Slide Frame");
}

void Game6World::Frames(int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
}

void Game6World::StartRun() {
  Seconds(1.5f);
  e.input.QueuePress({540, 1100});
  e.input.QueueRelease();
  Frames(1);
  ASSERT_TRUE(gm->fsm.Is(GameManager::States::Play));
}

int Game6World::Sounds(const std::string& clip) const {
  int n = 0;
  for (auto& j : events)
    if (j["ev"] == "sound" && j["clip"] == clip && j["action"] != "stop") ++n;
  return n;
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
    engine::GameObject& cube = *cubes->obstacles().at(i++);
    const engine::Vec3 p = cube.transform().position();
    cube.transform().SetPosition({x, p.y, p.z});
  }
}

}  // namespace moxel::testing
