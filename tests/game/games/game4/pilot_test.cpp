#include <algorithm>
#include <cstdio>

#include "game/autopilot/autopilot.h"
#include "game/flow/persistent_object.h"
#include "game/games/game4/game04_pilot.h"
#include "game/games/game4/game04_scene.h"
#include "game/support/headless_game.h"
#include "game4_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

struct Flight {
  int deaths = 0;
  float firstDeath = 0;  // simulated minutes
  int score = 0;         // the best of the flight
  int speedUps = 0;      // the most in one run
};

// The built-in player alone at the controls for the given simulated minutes; with afresh, each of
// its decisions is also made afresh and a different one counted there.
Flight Fly(engine::Engine& e, float minutes, int* afresh = nullptr) {
  auto& pilot = e.AddSystem(std::make_unique<Autopilot>(e));
  pilot.Register("Game_04", [afresh] {
    auto p = std::make_unique<Game04Pilot>();
    p->afreshDifferences = afresh;
    return p;
  });
  pilot.SetEnabled(true);
  Flight f;
  engine::Ref<GameManager> gm;
  bool wasOver = false;
  for (int i = 0, n = static_cast<int>(minutes * 3600); i < n; ++i) {
    e.RunFrame(1.f / 60);
    if (!gm) gm = e.Find("_Master")->GetComponent<GameManager>();  // a restart makes a new one
    const bool over = gm->fsm.Is(S::GameOver);
    if (over && !wasOver && ++f.deaths == 1) f.firstDeath = i / 3600.f;
    if (!over) {
      f.score = std::max(f.score, gm->currentScore);
      f.speedUps = std::max(f.speedUps, (gm->scoreIncreaseTarget - 20) / 20);
    }
    wasOver = over;
  }
  return f;
}

TEST_F(Game4, TheAutopilotFliesAMinuteThroughTheGaps) {
  const Flight f = Fly(e, 1);
  EXPECT_EQ(f.deaths, 0);
  EXPECT_GE(f.score, 25);
  EXPECT_GE(f.speedUps, 1);
}

// The look ahead is carried over from one decision to the next; through speed-ups (new frame
// times and horizons) and recycled pairs it must still decide exactly as one made afresh.
TEST_F(Game4, TheKeptLookAheadDecidesAsAFreshOne) {
  int differences = 0;
  const Flight f = Fly(e, 3, &differences);
  EXPECT_GE(f.speedUps, 2);
  EXPECT_EQ(differences, 0);
}

#if MOXEL_SOAK_TESTS
// Ten simulated minutes on each of 20 seeds, two seeds a part so each part stays short. The clock
// gains 0.07 every 20 points without end: past eight minutes (about 2.2 times the first speed)
// the gaps pass in a tenth of a real second and even the pilot may miss one, so the first six
// minutes must be clean and the ten at most one run.
class Game4Soak : public ::testing::TestWithParam<int> {};

TEST_P(Game4Soak, TheAutopilotSurvivesTheSpeedUps) {
  for (int k = 0; k < 2; ++k) {
    const int seed = GetParam() * 2 + k + 1;
    SCOPED_TRACE(seed);
    engine::Engine e{engine::EngineConfig{.seed = static_cast<uint64_t>(seed)}};
    AddHeadlessSystems(e);
    e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
    e.scenes.Register(6, "Game_04", [](engine::Engine& en) { BuildGame04Scene(en, SharedClips()); });
    e.Boot(0);
    e.LoadSceneNow(6);
    const Flight f = Fly(e, 10);
    std::printf("seed %d: %d deaths (first at %.1f min), best score %d, %d speed-ups\n", seed, f.deaths,
                f.firstDeath, f.score, f.speedUps);
    EXPECT_LE(f.deaths, 1);
    if (f.deaths > 0) {
      EXPECT_GE(f.firstDeath, 6);
    }
    EXPECT_GE(f.score, 250);
    EXPECT_GE(f.speedUps, 12);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Game4Soak, ::testing::Range(0, 10));
#endif

}  // namespace
}  // namespace moxel::testing
