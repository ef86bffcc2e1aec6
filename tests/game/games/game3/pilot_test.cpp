#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/flow/persistent_object.h"
#include "game/games/game3/game03_pilot.h"
#include "game/games/game3/game03_scene.h"
#include "game/run/game_manager.h"
#include "game/support/headless_game.h"

namespace moxel::testing {
namespace {

struct PilotRun {
  int deaths = 0;    // runs that reached GameOver
  int score = 0;     // the score of the run in progress at the end
  int speedUps = 0;  // speed-ups started
};

// The built-in player on Game 3 for the given simulated seconds; it restarts after a fall.
PilotRun Autopiloted(uint64_t seed, float seconds) {
  engine::Engine e{engine::EngineConfig{.seed = seed}};
  AddHeadlessSystems(e);
  auto& pilot = e.AddSystem(std::make_unique<Autopilot>(e));
  pilot.Register("Game_03", [] { return std::make_unique<Game03Pilot>(); });
  PilotRun run;
  e.trace.AddListener([&run](const nlohmann::json& j) {
    if (j["ev"] != "state" || j["object"] != "_Master") return;
    if (j["to"] == "GameOver") ++run.deaths;
    if (j["to"] == "IncreaseSpeed") ++run.speedUps;
  });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(5, "Game_03", [](engine::Engine& en) { BuildGame03Scene(en, SharedClips()); });
  e.Boot(0);
  e.LoadSceneNow(5);
  pilot.SetEnabled(true);
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) e.RunFrame(1.f / 60);
  run.score = e.Find("_Master")->GetComponent<GameManager>()->currentScore;
  return run;
}

TEST(Game3Pilot, PlaysThroughThePointerAndKeepsScoring) {
  const PilotRun run = Autopiloted(11, 40);
  EXPECT_EQ(run.deaths, 0);
  EXPECT_GE(run.score, 35);  // a landing every 0.9 s from the first tap, at about 2 s
  EXPECT_GE(run.speedUps, 1);
}

#if MOXEL_SOAK_TESTS
// Ten simulated minutes on each of twenty seeds, in four groups to keep each test short. The
// speed-ups never stop, so by the end a bounce lasts a few frames.
class Game3PilotSoak : public ::testing::TestWithParam<int> {};

TEST_P(Game3PilotSoak, SurvivesTenMinutesPastManySpeedUps) {
  for (int k = 0; k < 5; ++k) {
    const uint64_t seed = 100 + 5 * static_cast<uint64_t>(GetParam()) + static_cast<uint64_t>(k);
    const PilotRun run = Autopiloted(seed, 600);
    EXPECT_EQ(run.deaths, 0) << "seed " << seed;
    EXPECT_GE(run.speedUps, 10) << "seed " << seed;
    EXPECT_GE(run.score, 200) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Game3PilotSoak, ::testing::Range(0, 4));
#endif

}  // namespace
}  // namespace moxel::testing
