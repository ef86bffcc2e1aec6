/*
 * Lets the built-in player play the second game in a headless engine and checks that it survives
 * and scores. A helper builds an engine from a seed, registers the scenes and the pilot, runs
 * fixed frames of 1/60 s and returns the outcome; the tests differ in seeds and length.
 */
#include <memory>

#include "engine/core/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/flow/persistent_object.h"
#include "game/games/game2/game02_pilot.h"
#include "game/games/game2/game02_scene.h"
#include "game/run/game_manager.h"
#include "game/support/headless_game.h"
#include "gtest/gtest.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

struct Outcome {
  int score = 0;
  int speedUps = 0;
  bool ended = false;
  float endedAt = 0;  // seconds
};

// The built-in player on a fresh game for the given simulated seconds.
Outcome Fly(uint64_t seed, float seconds) {
  engine::Engine e{engine::EngineConfig{.seed = seed}};
  AddHeadlessSystems(e);
  auto& autopilot = e.AddSystem(std::make_unique<Autopilot>(e));
  // The pilot is registered under the same name as the game scene below.
  autopilot.Register("Game_02", [] { return std::make_unique<Game02Pilot>(); });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(4, "Game_02", [](engine::Engine& en) { BuildGame02Scene(en, SharedClips()); });
  // Scene 0 builds the persistent object, so it is booted before the game scene is loaded.
  e.Boot(0);
  e.LoadSceneNow(4);
  autopilot.SetEnabled(true);
  auto* gm = e.Find("_Master")->GetComponent<GameManager>();
  Outcome out;
  bool increasing = false;
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    e.RunFrame(1.f / 60);
    const bool now = gm->speedManager.Is(GameManager::SpeedManager::IncreaseSpeed);
    // Speeding up lasts more than one frame, so only the step from off to on is counted; otherwise
    // one speed-up would count many times.
    if (now && !increasing) ++out.speedUps;
    increasing = now;
    if (gm->fsm.Is(S::GameOver)) {
      out.ended = true;
      out.endedAt = i / 60.f;
      // Stops at the loss, so the score below is the one the run ended with.
      break;
    }
  }
  out.score = gm->currentScore;
  return out;
}

TEST(Game2Pilot, PlaysFromTheReadyScreenAndKeepsScoring) {
  const Outcome o = Fly(1, 60);
  EXPECT_FALSE(o.ended) << "lost at " << o.endedAt << " s";
  EXPECT_GE(o.score, 20);
  EXPECT_GE(o.speedUps, 1);
}

#if MOXEL_SOAK_TESTS
// Ten simulated minutes on each of twenty seeds, in four groups so each stays short.
class Game2Soak : public ::testing::TestWithParam<int> {};

TEST_P(Game2Soak, SurvivesTenMinutesPastManySpeedUps) {
  for (int k = 0; k < 5; ++k) {
    // Gives each group five seeds of its own: group 0 takes 1 to 5, and group 3 takes 16 to 20.
    const uint64_t seed = static_cast<uint64_t>(GetParam() * 5 + k + 1);
    const Outcome o = Fly(seed, 600);
    EXPECT_FALSE(o.ended) << "seed " << seed << " lost at " << o.endedAt << " s with " << o.score;
    EXPECT_GE(o.score, 300) << "seed " << seed;
    EXPECT_GE(o.speedUps, 15) << "seed " << seed;
  }
}

// The upper end of Range is excluded, so the groups are 0 to 3.
INSTANTIATE_TEST_SUITE_P(Seeds, Game2Soak, ::testing::Range(0, 4));
#endif

}  // namespace
}  // namespace moxel::testing
