// The built-in player of game 1 flies the real scene through taps alone and must not die: it is
// the attract mode, the soak driver and the benchmark's workload.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/flow/persistent_object.h"
#include "game/games/game1/game01_pilot.h"
#include "game/games/game1/game01_scene.h"
#include "game/run/game_manager.h"
#include "game/support/headless_game.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

struct PilotFlight {
  int speedUps = 0;
  bool died = false;
  double diedAt = 0;
  int score = 0;
  float clock = 0;
};

// Flies one run of `minutes` simulated minutes on the random source seeded with `seed`.
PilotFlight Fly(uint64_t seed, double minutes) {
  engine::Engine e{engine::EngineConfig{.seed = seed}};
  AddHeadlessSystems(e);
  PilotFlight out;
  e.trace.AddListener([&](const nlohmann::json& j) {
    if (j["ev"] != "state" || j["object"] != "_Master") return;
    if (j["to"] == "IncreaseSpeed") ++out.speedUps;
    if (j["to"] == "GameOver" && !out.died) {
      out.died = true;
      out.diedAt = j["t"];
    }
  });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(3, "Game_01", [](engine::Engine& en) { BuildGame01Scene(en, SharedClips()); });
  auto& pilot = e.AddSystem(std::make_unique<Autopilot>(e));
  pilot.Register("Game_01", [] { return std::make_unique<Game01Pilot>(); });
  pilot.SetEnabled(true);
  e.Boot(0);
  e.LoadSceneNow(3);
  auto* gm = e.Find("_Master")->GetComponent<GameManager>();
  for (int i = 0; i < 600 && !gm->fsm.Is(S::Play); ++i) e.RunFrame(1.f / 60);
  EXPECT_TRUE(gm->fsm.Is(S::Play)) << "the pilot never started the run";
  const int frames = static_cast<int>(minutes * 60 * 60);
  for (int i = 0; i < frames && !out.died; ++i) e.RunFrame(1.f / 60);
  out.score = gm->currentScore;
  out.clock = e.time.Scale();
  return out;
}

TEST(Game1Pilot, FliesTheSeedThatOnceCrashedItPastTwoSpeedUps) {
  const PilotFlight f = Fly(7, 1.5);
  EXPECT_FALSE(f.died) << "crashed at " << f.diedAt << " s with " << f.score << " points";
  EXPECT_GE(f.speedUps, 2);
}

#if MOXEL_SOAK_TESTS
// One test per seed, so the soak spreads over the test runner's jobs.
struct PilotSoak : ::testing::TestWithParam<int> {};

TEST_P(PilotSoak, FliesTenMinutesPastEverySpeedUp) {
  const PilotFlight f = Fly(static_cast<uint64_t>(GetParam()), 10);
  EXPECT_FALSE(f.died) << "seed " << GetParam() << " crashed at " << f.diedAt << " s with " << f.score
                       << " points";
  // Every twentieth point raised the clock, and the last speed-up has settled.
  EXPECT_GE(f.score, 200);
  EXPECT_EQ(f.speedUps, f.score / 20);
  EXPECT_NEAR(f.clock, 1 + 0.1f * f.speedUps, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PilotSoak, ::testing::Range(1, 51));
#endif

}  // namespace
}  // namespace moxel::testing
