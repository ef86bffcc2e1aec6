/*
 * Drives two components through a real engine loop: a pool that hands out inactive copies, and a
 * watcher that removes its parent once it has been out of view long enough. Both tests register
 * scene 0, boot it and run one frame before they use the component, so the pool is already filled
 * when its size is read. Time moves only through RunFrame, in steps of 1/60 s, which makes the
 * timings exact frame counts.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/common/destroy_when_off_screen.h"
#include "game/common/object_pooler_script.h"
#include "game/content/game_content/game_content.h"
#include "game/support/headless_game.h"

namespace moxel {
namespace {

TEST(ObjectPooler, GrowsOnlyWhenAllowedAndReusesInOrder) {
  for (bool grow : {true, false}) {
    engine::Engine e;
    InstallGameContent(e, testing::SharedClipLibrary());
    e.scenes.Register(0, "Test", [grow](engine::Engine& en) {
      auto& p = en.CreateObject("Pool").AddComponent<ObjectPoolerScript>();
      p.pooledObject = engine::Prefab{[](engine::Engine& x) -> engine::GameObject& { return x.CreateObject("Copy"); }};
      p.willGrow = grow;
    });
    e.Boot(0);
    e.RunFrame(1.f / 60);
    auto* pool = e.Find("Pool")->GetComponent<ObjectPoolerScript>();
    EXPECT_EQ(ObjectPoolerScript::current(e), pool);
    ASSERT_EQ(pool->size(), 8u);
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < 8; ++i) {
      // A copy counts as free while it is inactive, so the caller has to activate it; without
      // that, the next call could return the same one.
      engine::GameObject* c = pool->GetPooledObject();
      ASSERT_NE(c, nullptr);
      EXPECT_FALSE(c->activeSelf());  // handed out still inactive
      c->SetActive(true);
      taken.push_back(c);
    }
    engine::GameObject* ninth = pool->GetPooledObject();
    if (grow) {
      ASSERT_NE(ninth, nullptr);
      EXPECT_TRUE(ninth->activeSelf());
      EXPECT_EQ(pool->size(), 9u);
    } else {
      EXPECT_EQ(ninth, nullptr);
      EXPECT_EQ(pool->size(), 8u);
    }
    // Slot 5 is freed before slot 2, yet slot 2 is expected: the search follows pool order, not
    // release order.
    taken[5]->SetActive(false);
    taken[2]->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(), taken[2]);
  }
}

TEST(DestroyWhenOffScreen, OutOfViewTimeAddsUp) {
  engine::Engine e;
  e.scenes.Register(0, "Test", [](engine::Engine& en) {
    auto& root = en.CreateObject("Root");
    auto& d = en.CreateObject("Watcher", &root).AddComponent<DestroyWhenOffScreen>();
    d.parent = &root;
  });
  e.Boot(0);
  e.RunFrame(1.f / 60);
  engine::Ref<engine::GameObject> root = e.Find("Root");
  auto* d = e.Find("Watcher")->GetComponent<DestroyWhenOffScreen>();
  // Adding 0.5 before the cast rounds to the nearest frame: 2.05 s gives 123 frames even if the
  // product lands just below 123.
  auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) e.RunFrame(1.f / 60);
  };
  d->OnLeaveView();
  run(3);
  d->OnEnterView();
  run(5);
  EXPECT_TRUE(root);
  d->OnLeaveView();
  e.time.SetScale(0);
  run(5);  // frozen clock: nothing counts
  EXPECT_TRUE(root);
  e.time.SetScale(1);
  // 3 s plus 2.05 s out of view passes the limit, while the first 3 s alone did not. A count
  // restarted by OnEnterView would leave the root alive here.
  run(2.05f);
  EXPECT_FALSE(root);
}

}  // namespace
}  // namespace moxel
