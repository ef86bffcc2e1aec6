// The built-in player of game 1 flies the real scene through taps alone and must not die: it is
// the attract mode, the soak driver and the benchmark's workload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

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

using Ahead = Game01LookAhead;

// The look-ahead in its plainest form: every tick to the end, every box of the plan's kind. The
// pilot's quicker look skips ticks and boxes, and must answer exactly as this does, or a press
// lands on another frame and the run plays differently.
bool PlainStaysClear(const Ahead& a, const std::vector<Ahead::Box>& boxes, Ahead::Flight f,
                     const Ahead::Plan& plan, float dt) {
  const float reach =
      std::abs(a.bearHalf.x) + std::abs(a.bearHalf.y) + std::abs(a.bearOffset.x) + std::abs(a.bearOffset.y);
  const float endX = f.x + Ahead::kLookAhead;
  const float travel = Ahead::kMaxTravel;
  for (int i = 0; i < Ahead::kMaxTicks && f.x < endX; ++i) {
    if (i == plan.firstFlap ||
        (plan.every > 0 && i > plan.firstFlap && (i - plan.firstFlap) % plan.every == 0)) {
      f.vy = a.tapSpeed;
      f.tilt = 4;
    }
    if (f.vy < -0.05f) f.tilt = -std::min(-f.vy, 90.f);
    f.vy -= a.gravity * dt;
    f.vy = std::clamp(f.vy, -travel / dt, travel / dt);
    f.y += f.vy * dt;
    const float margin = plan.margin + (std::abs(f.vy) + a.gravity * dt) * dt;
    const float slack = 0.05f + 1e-4f * (std::abs(f.x) + std::abs(f.y));
    const float within = reach + margin + slack;
    const float rad = glm::radians(f.tilt);
    const float c = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
    const float ex = a.bearHalf.x * c + a.bearHalf.y * sn, ey = a.bearHalf.x * sn + a.bearHalf.y * c;
    const float cx = f.x + a.bearOffset.x * std::cos(rad) - a.bearOffset.y * std::sin(rad);
    const float cy = f.y + a.bearOffset.x * std::sin(rad) + a.bearOffset.y * std::cos(rad);
    for (const Ahead::Box& b : boxes) {
      if (b.below != plan.below) continue;
      if (std::abs(f.x - b.centre.x) >= b.half.x + within || std::abs(f.y - b.centre.y) >= b.half.y + within)
        continue;
      if (std::abs(cx - b.centre.x) < ex + b.half.x + margin &&
          std::abs(cy - b.centre.y) < ey + b.half.y + margin)
        return false;
    }
    if (!plan.below && f.vy < -a.tapSpeed) return true;
    f.x += a.runSpeed * dt;
  }
  return true;
}

// Game 1's bear and world as the scene builds them.
Ahead GameLookAhead() {
  Ahead a;
  a.bearOffset = {0, 0.1f};
  a.bearHalf = {0.9f, 1.05f};
  a.gravity = 9.81f * 3.1f;
  a.tapSpeed = 11.5f;
  a.runSpeed = 7.5f;
  return a;
}

// An obstacle's two solid halves around a gap of 9.2 centred at (x, gapY).
void AddObstacle(std::vector<Ahead::Box>& boxes, float x, float gapY) {
  boxes.push_back({{x, gapY + 4.6f + 18}, {1.6f, 18}, false, false});
  boxes.push_back({{x, gapY - 4.6f - 18}, {1.6f, 18}, true, false});
}

void AddGround(std::vector<Ahead::Box>& boxes, float x) {
  boxes.push_back({{x, -14}, {34.178f, 2}, true, true});
}

// The plans the pilot looks with, for a physics step of dt.
std::vector<Ahead::Plan> PilotPlans(float dt) {
  const int every = std::max(2, static_cast<int>(std::ceil(Game01Pilot::kTapSpacing / dt - 0.01f)));
  return {{1, every, true, 0.5f}, {0, 0, false, 0.05f}, {1, every, true, 0.05f}, {0, 0, false, 0.4f}};
}

struct LookCase {
  std::string name;
  Ahead::Flight flight;
  Ahead::Plan plan;
  float dt;
  // Obstacles as (x, gap centre) relative to the bear; ground under the bear when set.
  std::vector<std::pair<float, float>> obstacles;
  bool ground;
  bool clear;
};

TEST(Game1LookAhead, AnswersAsThePlainLookInTheCasesThatEndItEarly) {
  constexpr float kStep = 1.f / 60;
  const std::vector<LookCase> cases = {
      {"falls onto the lower half ahead",
       {0, 6, -10, -10},
       {-1, 0, true, 0.5f},
       kStep,
       {{4, 10}},
       true,
       false},
      {"flapping climbs over higher gaps",
       {0, 10, 0, 0},
       {1, 8, true, 0.5f},
       kStep,
       {{3, 10}, {18.7f, 14}},
       true,
       true},
      {"a tall wall ahead stops the climb",
       {0, 0, 0, 0},
       {1, 8, true, 0.5f},
       kStep,
       {{20, 70}},
       false,
       false},
      {"a flap rises into the upper half",
       {0, 13, -2, -2},
       {0, 0, false, 0.05f},
       kStep,
       {{1, 10}},
       false,
       false},
      {"a flap under a high gap falls clear",
       {0, 5, -2, -2},
       {0, 0, false, 0.05f},
       kStep,
       {{1, 12}},
       false,
       true},
      {"the only box is behind, level with the bear",
       {0, -5, 0, 0},
       {-1, 0, true, 0.5f},
       kStep,
       {{-4.1f, 10}},
       false,
       true},
      {"the ground catches a flight that never flaps",
       {0, 0, 0, 0},
       {-1, 0, true, 0.5f},
       kStep,
       {},
       true,
       false},
      {"far from the origin, into the upper half",
       {50000, 13, -2, -2},
       {0, 0, false, 0.05f},
       kStep,
       {{1, 10}},
       false,
       false},
      {"far from the origin, climbing clear",
       {50000, 10, 0, 0},
       {1, 8, true, 0.5f},
       kStep,
       {{3, 10}, {18.7f, 14}},
       true,
       true},
      {"a long physics step after speed-ups",
       {0, 10, 0, 0},
       {1, 3, true, 0.5f},
       2.5f * kStep,
       {{3, 10}, {18.7f, 14}},
       true,
       true},
  };
  for (const LookCase& c : cases) {
    std::vector<Ahead::Box> boxes;
    for (auto [x, gapY] : c.obstacles) AddObstacle(boxes, c.flight.x + x, gapY);
    if (c.ground) AddGround(boxes, c.flight.x + 10);
    Ahead a = GameLookAhead();
    a.SetBoxes(boxes);
    EXPECT_EQ(PlainStaysClear(a, boxes, c.flight, c.plan, c.dt), c.clear) << c.name << " (the plain look)";
    EXPECT_EQ(a.StaysClear(c.flight, c.plan, c.dt), c.clear) << c.name;
  }
}

// Scenes like the game's (three obstacles ahead, the ground, the bear anywhere between them at
// any speed and tilt, far along the world and after speed-ups), and scenes of boxes of any size
// and kind strewn around the bear; every plan the pilot uses, for the game's bear, for one whose
// box sits well off its point and for a heavy one whose flaps cannot keep it climbing.
TEST(Game1LookAhead, AnswersAsThePlainLookOverManyScenes) {
  std::mt19937 rnd(21);
  const auto uniform = [&rnd](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rnd);
  };
  const float steps[] = {1.f / 60, 1.1f / 60, 1.5f / 60, 2.f / 60, 3.f / 60};
  const float origins[] = {0, 1500, 60000};
  Ahead bears[3] = {GameLookAhead(), GameLookAhead(), GameLookAhead()};
  bears[1].bearOffset = {0.3f, -1.2f};
  bears[1].bearHalf = {0.2f, 0.15f};
  bears[2].gravity = 60;
  bears[2].tapSpeed = 5;
  int clear = 0, blocked = 0;
  for (int scene = 0; scene < 9000; ++scene) {
    Ahead& a = bears[scene % 3];
    const float origin = origins[scene / 3 % 3];
    const float dt = steps[scene % 5];
    const float x = origin + uniform(0, 15.7f);
    const float y = uniform(-12, 22);
    std::vector<Ahead::Box> boxes;
    if (scene % 4 != 3) {
      const float first = uniform(-4, 15.7f);
      for (int k = 0; k < 3; ++k) {
        const float gapY = uniform(5, 16);
        AddObstacle(boxes, x + first + k * 15.7f, gapY);
      }
      const float groundX = uniform(-34, 34);
      AddGround(boxes, x + groundX);
      AddGround(boxes, x + groundX + 68.356f);
    } else {
      for (int k = 0; k < 8; ++k) {
        const float bx = uniform(-6, 40), by = uniform(-15, 15);
        const float hx = uniform(0.2f, 6), hy = uniform(0.2f, 6);
        const bool below = k % 2 == 0;
        boxes.push_back({{x + bx, y + by}, {hx, hy}, below, false});
      }
    }
    const float vy = uniform(-30, 12);
    const float tilt = uniform(-90, 4);
    const Ahead::Flight f{x, y, vy, tilt};
    a.SetBoxes(boxes);
    for (const Ahead::Plan& plan : PilotPlans(dt)) {
      const bool plain = PlainStaysClear(a, boxes, f, plan, dt);
      ASSERT_EQ(a.StaysClear(f, plan, dt), plain)
          << "scene " << scene << ": flight (" << x << ", " << y << ", " << vy << ", " << tilt << ") dt "
          << dt << " plan " << plan.firstFlap << "/" << plan.every << (plan.below ? " below " : " above ")
          << plan.margin;
      ++(plain ? clear : blocked);
    }
  }
  // Both answers are common, so the scenes reach the cases where the quick look ends early.
  EXPECT_GT(clear, 5000);
  EXPECT_GT(blocked, 5000);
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
