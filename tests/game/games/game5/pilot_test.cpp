#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/flow/persistent_object.h"
#include "game/games/game5/game05_pilot.h"
#include "game/games/game5/game05_scene.h"
#include "game/run/game_manager.h"
#include "game/support/headless_game.h"

namespace moxel::testing {
namespace {

struct Flight {
  float seconds = 0;  // simulated seconds of play survived
  int score = 0;
  int speedUps = 0;
  bool died = false;
};

// The built-in player on Game 5 for up to the given simulated seconds of play.
Flight Fly(uint64_t seed, float seconds) {
  engine::Engine e{engine::EngineConfig{.seed = seed}};
  AddHeadlessSystems(e);
  auto& pilot = e.AddSystem(std::make_unique<Autopilot>(e));
  pilot.Register("Game_05", [] { return std::make_unique<Game05Pilot>(); });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(7, "Game_05", [](engine::Engine& en) { BuildGame05Scene(en, SharedClips()); });
  e.Boot(0);
  e.LoadSceneNow(7);
  pilot.SetEnabled(true);
  auto* gm = e.Find("_Master")->GetComponent<GameManager>();
  Flight f;
  bool speeding = false;
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < 60 * 4 && !gm->fsm.Is(GameManager::States::Play); ++i) e.RunFrame(1.f / 60);
  for (int i = 0; i < frames; ++i) {
    e.RunFrame(1.f / 60);
    const bool up = gm->speedManager.Is(GameManager::SpeedManager::IncreaseSpeed);
    if (up && !speeding) ++f.speedUps;
    speeding = up;
    if (gm->fsm.Is(GameManager::States::GameOver)) {
      f.died = true;
      break;
    }
    f.seconds = static_cast<float>(i + 1) / 60;
  }
  f.score = gm->currentScore;
  return f;
}

TEST(Game5Pilot, StartsTheRunAndKeepsScoring) {
  const Flight f = Fly(11, 20);
  EXPECT_FALSE(f.died);
  EXPECT_GE(f.score, 15);  // about a cloud a second
}

#if MOXEL_SOAK_TESTS
// One test per seed, so the soak spreads over the test runner's jobs.
class Game5PilotSoak : public ::testing::TestWithParam<int> {};

TEST_P(Game5PilotSoak, SurvivesFiveMinutesPastManySpeedUps) {
  const Flight f = Fly(static_cast<uint64_t>(GetParam()), 300);
  EXPECT_FALSE(f.died) << "died after " << f.seconds << " s at " << f.score;
  EXPECT_GE(f.speedUps, 10);
  EXPECT_GE(f.score, 600);  // the clouds come faster with every speed-up
}

INSTANTIATE_TEST_SUITE_P(Seeds, Game5PilotSoak, ::testing::Range(1, 21));
#endif

}  // namespace
}  // namespace moxel::testing
