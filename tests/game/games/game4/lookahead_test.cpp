#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "game/games/game4/game04_lookahead.h"

namespace moxel::testing {
namespace {

using World = Game04Lookahead::World;
using Pair = Game04Lookahead::Pair;

struct Case {
  const char* name;
  float scale;        // the game clock's speed
  float y, vy;        // the bear at the start
  float halfGap;      // of every pair
  int recycleFrame;   // the lowest pair moves to the top then (0: never)
  int viewJumpFrame;  // the view is found a little off its foreseen climb then (0: never)
  int nudgeEvery;     // from frame 100, each pair in turn is found a hair off its swing (0: never)
};

World Shaft(const Case& c) {
  World w;
  w.dt = c.scale / 60;
  w.viewY = 0;
  for (int i = 0; i < 4; ++i) {
    const bool right = i % 2 == 0;
    w.pairs[w.count++] = {(i - 1.5f) * 2.3f, 8.f + 20.f * i, c.halfGap, 0.5f, 5, 15, 0.25f, right, i};
  }
  return w;
}

// The world moves on exactly as the look ahead foresees it and the bear by its own rule, so each
// decision meets the frames and plans of the one before; then a pair recycled or a view off its
// climb, or a pair a hair off its swing, must be foreseen anew. Every decision must be the one
// made afresh.
TEST(Game04Lookahead, KeptDecisionsAreTheFreshOnes) {
  const Case cases[] = {
      {"climbing through wide gaps", 1, 2, 0, 2.5f, 0, 0, 0},
      {"sped up", 1.35f, 2, 5, 2.5f, 0, 0, 0},
      {"a pair recycled, the view off", 1, 2, 0, 2.5f, 150, 260, 0},
      {"gaps too narrow: both plans lost", 1, -17, -5, 0.6f, 0, 0, 0},
      {"falling from high up", 1, 15, -20, 1.8f, 200, 0, 0},
      {"pairs a hair off their swings", 1, 2, 0, 2.5f, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w = Shaft(c);
    float y = c.y, vy = c.vy;
    int sinceTap = 100, taps = 0;
    Game04Lookahead kept;
    std::vector<World> timeline, step;
    for (int frame = 1; frame <= 420; ++frame) {
      if (frame == c.recycleFrame) {
        Pair& low = w.pairs[0];
        low.y += 80;
        low.x = -low.x;
      }
      if (frame == c.viewJumpFrame) w.viewY += 4;
      if (c.nudgeEvery && frame >= 100 && frame % c.nudgeEvery == 0) {
        float& x = w.pairs[(frame / c.nudgeEvery) % w.count].x;
        x = std::nextafter(x, x < 0 ? 0.f : -1.f);
      }
      ++sinceTap;
      bool tap = false;
      if (sinceTap >= w.spacingFrames) {
        tap = kept.Decide(w, y, vy, sinceTap, frame);
        ASSERT_EQ(tap, Game04Lookahead::DecideAfresh(w, y, vy, sinceTap, timeline)) << "frame " << frame;
      }
      if (tap) {
        vy = w.tapForce;
        sinceTap = 0;
        ++taps;
      }
      vy -= w.gravity * w.dt;
      y += vy * w.dt;
      Game04Lookahead::Foresee(w, 1, step);
      w = step[1];
    }
    EXPECT_GT(taps, 3);
  }
}

// Single decisions from many drawn states: bears low and high, rising and falling, under pairs
// with gaps from wide to closed, at several clock speeds, so plans that die early or late, pass
// or never pass, and the bare shapes' judgement are all met.
TEST(Game04Lookahead, DrawnStatesDecideAsAfresh) {
  std::mt19937 draw(4);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<World> timeline;
  int taps = 0, states = 4000;
  for (int n = 0; n < states; ++n) {
    World w;
    w.dt = (1 + unit(draw)) / 60;
    w.viewY = 100 * unit(draw);
    const float first = w.viewY - 15 + 10 * unit(draw);
    for (int i = 0; i < 3; ++i) {
      const float x = 10 * unit(draw) - 5;
      const float halfGap = 0.5f + 2.5f * unit(draw);
      const bool right = unit(draw) < 0.5f;
      w.pairs[w.count++] = {x, first + 20.f * i, halfGap, 0.5f, 5, 15, 0.25f, right, i};
    }
    const float y = w.viewY - 18 + 30 * unit(draw);
    const float vy = 50 * unit(draw) - 25;
    const int sinceTap = 7 + static_cast<int>(6 * unit(draw));
    Game04Lookahead kept;
    const bool tap = kept.Decide(w, y, vy, sinceTap, 1);
    ASSERT_EQ(tap, Game04Lookahead::DecideAfresh(w, y, vy, sinceTap, timeline)) << "state " << n;
    taps += tap;
  }
  EXPECT_GT(taps, states / 10);
  EXPECT_LT(taps, states * 9 / 10);
}

// The next frame after a drawn state, as foreseen but for one pair found elsewhere in its swing:
// the plans kept from the first decision must not decide the second.
TEST(Game04Lookahead, APairOffItsSwingIsPlayedAgain) {
  std::mt19937 draw(9);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<World> timeline, next;
  int differentTaps = 0, states = 3000;
  for (int n = 0; n < states; ++n) {
    World w;
    w.viewY = 100 * unit(draw);
    const float first = w.viewY - 12 + 8 * unit(draw);
    for (int i = 0; i < 3; ++i) {
      const float x = 10 * unit(draw) - 5;
      const float halfGap = 1 + 2 * unit(draw);
      const bool right = unit(draw) < 0.5f;
      w.pairs[w.count++] = {x, first + 20.f * i, halfGap, 0.5f, 5, 15, 0.25f, right, i};
    }
    float y = w.viewY - 15 + 20 * unit(draw);
    float vy = 40 * unit(draw) - 20;
    int sinceTap = 7 + static_cast<int>(6 * unit(draw));
    Game04Lookahead kept;
    const bool tap = kept.Decide(w, y, vy, sinceTap, 1);
    vy = tap ? w.tapForce : vy;
    sinceTap = tap ? 0 : sinceTap + 1;
    vy -= w.gravity * w.dt;
    y += vy * w.dt;
    Game04Lookahead::Foresee(w, 1, next);
    World moved = next[1];
    const int off = static_cast<int>(3 * unit(draw)) % 3;
    moved.pairs[off].x = 10 * unit(draw) - 5;
    const bool keptTap = kept.Decide(moved, y, vy, sinceTap, 2);
    const bool freshTap = Game04Lookahead::DecideAfresh(moved, y, vy, sinceTap, timeline);
    ASSERT_EQ(keptTap, freshTap) << "state " << n;
    differentTaps += keptTap != tap;
  }
  EXPECT_GT(differentTaps, 0);
}

}  // namespace
}  // namespace moxel::testing
