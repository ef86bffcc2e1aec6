/*
 * Tests which games the random mode lists and which level it picks next. Games are numbered from 1
 * and levels from 3, so game n is level n + 2. The fixture stores the purchases before booting,
 * and the tests then steer the picks by setting currentLevel.
 */
#include "game/flow/random_level_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"

namespace moxel {
namespace {

struct Fixture {
  engine::Engine e;
  RandomLevelManager* m = nullptr;
  explicit Fixture(std::vector<int> bought = {}) {
    for (int n : bought) e.store.Write("Level" + std::to_string(n) + "Unlocked", 1);
    e.scenes.Register(0, "Startup", [](engine::Engine& en) {
      en.CreateObject("Persistent_Obj").AddComponent<RandomLevelManager>();
    });
    e.Boot(0);
    e.RunFrame(1.f / 60);
    m = e.Find("Persistent_Obj")->GetComponent<RandomLevelManager>();
  }
};

// Bought as 6 then 4, so the sorted list cannot come from the order of buying.
TEST(RandomLevelManager, ListsGamesOneAndTwoThenTheBoughtOnesInOrder) {
  Fixture f({6, 4});
  EXPECT_EQ(f.m->randomLevelList, (std::vector<int>{1, 2, 4, 6}));
}

TEST(RandomLevelManager, NeverReturnsTheCurrentLevel) {
  Fixture f({3, 4, 5, 6});
  std::set<int> seen;
  for (int current = 3; current <= 8; ++current) {
    f.m->currentLevel = current;
    for (int i = 0; i < 200; ++i) {
      const int next = f.m->NextRandomLevel();
      EXPECT_NE(next, current);
      EXPECT_GE(next, 3);
      EXPECT_LE(next, 8);
      seen.insert(next);
    }
  }
  // All six levels turn up over 1200 picks, so barring the current one shuts out no other.
  EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomLevelManager, WithNothingBoughtItAlternatesBetweenTheFirstTwo) {
  Fixture f;
  f.m->currentLevel = 3;
  for (int i = 0; i < 10; ++i) {
    const int next = f.m->NextRandomLevel();
    // Only levels 3 and 4 are listed, and barring the current one leaves a single choice.
    EXPECT_EQ(next, f.m->currentLevel == 3 ? 4 : 3);
    f.m->currentLevel = next;
  }
}

TEST(RandomLevelManager, RightAfterLaunchAnyListedGameMayCome) {
  // currentLevel keeps its launch value, which bars neither level.
  Fixture f;
  std::set<int> seen;
  for (int i = 0; i < 100; ++i) seen.insert(f.m->NextRandomLevel());
  EXPECT_EQ(seen, (std::set<int>{3, 4}));
}

}  // namespace
}  // namespace moxel
