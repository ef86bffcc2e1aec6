// A random player: seeded streams of taps, drags, swipes, app pauses and waits across every
// scene of the game, a few thousand actions each. It looks for crashes, memory faults (under the
// sanitizers) and broken progress, not for good play. Bounded in actions and in wall time, so it
// fits CI in every build.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "engine/core/engine.h"
#include "game/scenes.h"
#include "game/support/headless_game.h"

namespace moxel::testing {
namespace {

struct RandomPlayer {
  engine::Engine e;
  std::mt19937 rng;
  explicit RandomPlayer(uint64_t seed) : e(engine::EngineConfig{.seed = seed}), rng(static_cast<uint32_t>(seed)) {
    AddHeadlessSystems(e);
    RegisterScenes(e);
    e.store.Write("GameOverCount", 1);
    e.Boot(0);
  }
  int Draw(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  engine::Vec2 Point() {
    const float x = static_cast<float>(Draw(0, 1079));
    const float y = static_cast<float>(Draw(0, 1919));
    return {x, y};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
  }
  void Act() {
    const int what = Draw(0, 99);
    if (what < 40) {  // a tap
      e.input.QueuePress(Point());
      Frames(1);
      e.input.QueueRelease();
      Frames(1);
    } else if (what < 60) {  // a drag or a swipe
      const engine::Vec2 from = Point(), to = Point();
      const int steps = Draw(1, 12);
      e.input.QueuePress(from);
      Frames(1);
      for (int s = 1; s <= steps; ++s) {
        e.input.QueueMove(from + (to - from) * (static_cast<float>(s) / steps));
        Frames(1);
      }
      e.input.QueueRelease();
      Frames(1);
    } else if (what < 63) {  // the app goes to the background and comes back
      e.NotifyAppPause(true);
      Frames(Draw(1, 30));
      e.NotifyAppPause(false);
    } else if (what < 65) {  // somewhere else in the game
      e.LoadSceneNow(Draw(1, 8));
    } else {
      Frames(Draw(1, 90));
    }
  }
};

TEST(RandomInput, EveryScenePlaysOnWithoutFaults) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  int seeds = 0;
  for (uint64_t seed = 1; seed <= 4 && Clock::now() < deadline; ++seed, ++seeds) {
    RandomPlayer p(seed);
    for (int action = 0; action < 3000 && Clock::now() < deadline; ++action) {
      p.Act();
      // Progress stays sane whatever was pressed.
      ASSERT_GE(p.e.store.Read("CreditCount"), 0) << "seed " << seed << " action " << action;
      ASSERT_GE(p.e.store.Read("TotalScore"), 0) << "seed " << seed << " action " << action;
      if (p.e.QuitRequested()) break;  // the menu's quit button was hit
    }
  }
  EXPECT_GE(seeds, 1);
}

}  // namespace
}  // namespace moxel::testing
