// The built-in player: it plays through taps on the screen, scores and survives the speed-ups.
#include "game/autopilot/autopilot.h"
#include "game/games/game6/game06_pilot.h"
#include "game6_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

struct PilotRun {
  int score = 0;
  int speedUps = 0;
  bool alive = false;
  float clock = 0;
};

PilotRun Fly(uint64_t seed, float minutes) {
  Game6World w(seed);
  auto& pilot = w.e.AddSystem(std::make_unique<Autopilot>(w.e));
  pilot.Register("Game_06", [] { return std::make_unique<Game06Pilot>(); });
  pilot.SetEnabled(true);
  const int frames = static_cast<int>(minutes * 60 * 60);
  for (int i = 0; i < frames && !w.gm->fsm.Is(S::GameOver); ++i) w.e.RunFrame(1.f / 60);
  PilotRun r;
  r.score = w.gm->currentScore;
  r.alive = w.gm->fsm.Is(S::Play);
  r.clock = w.e.time.Scale();
  for (auto& j : w.events)
    if (j["ev"] == "state" && j["to"] == "IncreaseSpeed") ++r.speedUps;
  return r;
}

TEST(Game6Pilot, PlaysAMinuteThroughTapsAndScores) {
  const PilotRun r = Fly(11, 1);
  EXPECT_TRUE(r.alive);
  EXPECT_GT(r.score, 60);
  EXPECT_GE(r.speedUps, 3);
}

#if MOXEL_SOAK_TESTS
class Game6PilotSoak : public ::testing::TestWithParam<int> {};

TEST_P(Game6PilotSoak, SurvivesTenMinutes) {
  const PilotRun r = Fly(static_cast<uint64_t>(GetParam()), 10);
  EXPECT_TRUE(r.alive) << "seed " << GetParam() << " died at score " << r.score;
  EXPECT_GT(r.score, 1000);
  RecordProperty("score", r.score);
  RecordProperty("clock", std::to_string(r.clock));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Game6PilotSoak, ::testing::Range(1, 21));
#endif

}  // namespace
}  // namespace moxel::testing
