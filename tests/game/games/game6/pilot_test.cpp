// The built-in player: it plays through taps on the screen, scores and survives the speed-ups.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/core/math.h"
#include "game/autopilot/autopilot.h"
#include "game/games/game6/game06_pilot.h"
#include "game/games/game6/game06_props.h"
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

// The look-ahead tests only the cubes between those passed and those not reached: it must answer
// as the plain test of every cube at every step does.
int PlainFramesToHit(float x, float z, float laneX, float sideSpeed, float forwardSpeed, float dt,
                     const std::vector<Game06Pilot::Cube>& cubes) {
  constexpr float kReachX = (1.8f + Game06Sizes::kCube) / 2 + 0.35f;
  constexpr float kReachZ = (1.4f + Game06Sizes::kCube) / 2 + 0.6f;
  if (dt <= 0 || forwardSpeed <= 0) return Game06Pilot::kNever;
  const int steps = static_cast<int>(std::ceil(60 / (forwardSpeed * dt)));
  for (int k = 1; k <= steps; ++k) {
    x = engine::MoveTowards(x, laneX, sideSpeed * dt);
    z += forwardSpeed * dt;
    for (const auto& c : cubes)
      if (std::abs(x - c.x) < kReachX && std::abs(z - c.z) < kReachZ) return k;
  }
  return Game06Pilot::kNever;
}

TEST(Game6Pilot, LookAheadAnswersAsThePlainTest) {
  std::mt19937 rng(6);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  int hits = 0, cut = 0;
  for (int scene = 0; scene < 3000; ++scene) {
    std::vector<Game06Pilot::Cube> cubes;
    const int n = static_cast<int>(unit(rng) * 12);
    const float z0 = unit(rng) * 2000 - 1000;  // far from the origin too, where rounding is coarse
    for (int i = 0; i < n; ++i) {
      // On the lanes and between them, or anywhere (some at the edge of reach).
      const float cx = unit(rng) < 0.7f ? std::round(unit(rng) * 8 - 4) : unit(rng) * 8 - 4;
      const float dz = unit(rng) * 80 - 10;  // some behind, some past the horizon
      cubes.push_back({cx, z0 + dz});
      if (unit(rng) < 0.2f) cubes.push_back({-cx, z0 + dz});  // a pair at one depth
    }
    std::sort(cubes.begin(), cubes.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
    const float lane = unit(rng) < 0.5f ? -2.5f : 2.5f;
    // At the lane already (it stays there), on the way, or sliding backwards (it never arrives).
    const float x = unit(rng) < 0.3f ? lane : unit(rng) * 6 - 3;
    const float side = unit(rng) < 0.05f ? -4.f : 4 + unit(rng) * 20;
    // Steps up to several reaches long, so a step can jump over a cube.
    const float forward = unit(rng) < 0.1f ? 200 + unit(rng) * 400 : 5 + unit(rng) * 40;
    const float dt = unit(rng) < 0.1f ? 0.f : (1.f / 60) * (0.5f + unit(rng) * 2);
    const int plain = PlainFramesToHit(x, z0, lane, side, forward, dt, cubes);
    ASSERT_EQ(Game06Pilot::FramesToHit(x, z0, lane, side, forward, dt, cubes), plain) << "scene " << scene;
    // Looking no further than some frames answers as the whole look cut there.
    const int within = 1 + static_cast<int>(unit(rng) * 200);
    ASSERT_EQ(Game06Pilot::FramesToHit(x, z0, lane, side, forward, dt, cubes, within),
              plain <= within ? plain : Game06Pilot::kNever)
        << "scene " << scene << " within " << within;
    hits += plain != Game06Pilot::kNever;
    cut += plain != Game06Pilot::kNever && plain > within;
  }
  // The scenes meet cubes often enough, and past the cut often enough, to test the answers.
  EXPECT_GT(hits, 500);
  EXPECT_GT(cut, 100);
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
