/*
 * Boots a headless engine into the logo scene, then loads one game's scene and plays it by fixed
 * frames and queued taps. The trace listener fills `events`, from which the counting methods read
 * what happened.
 */
#include "game_world.h"

#include <gtest/gtest.h>

#include "game/flow/persistent_object.h"
#include "game/games/game_catalogue.h"
#include "game/support/headless_game.h"

namespace moxel::testing {

GameWorld::GameWorld(int number, uint64_t seed, Build build)
    : e(engine::EngineConfig{.seed = seed}), buildIndex_(GameByNumber(number)->buildIndex) {
  const GameInfo& game = *GameByNumber(number);
  AddHeadlessSystems(e);
  // Added before Boot(), so the logo scene's events are kept too; it holds `this`, so the world
  // must stay where it was built.
  e.trace.AddListener([this](const nlohmann::json& j) { events.push_back(j); });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  if (!build) build = [&game](engine::Engine& en) { game.build(en, SharedClips()); };
  e.scenes.Register(buildIndex_, game.sceneName, std::move(build));
  e.Boot(0);
}

void GameWorld::Load() {
  e.LoadSceneNow(buildIndex_);
  gm = e.Find("_Master")->GetComponent<GameManager>();
}

void GameWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
}

void GameWorld::StartRun(engine::Vec2 at, int frames) {
  Seconds(1.5f);
  e.input.QueuePress(at);
  e.input.QueueRelease();
  Frames(frames);
  // A failed assert only leaves this method; the calling test runs on.
  ASSERT_TRUE(gm->fsm.Is(GameManager::States::Play));
}

int GameWorld::Sounds(const std::string& clip) const {
  int n = 0;
  for (auto& j : events)
    if (j["ev"] == "sound" && j["clip"] == clip && j["action"] != "stop") ++n;
  return n;
}

int GameWorld::Stops(const std::string& source) const {
  int n = 0;
  for (auto& j : events)
    if (j["ev"] == "sound" && j["source"] == source && j["action"] == "stop") ++n;
  return n;
}

}  // namespace moxel::testing
