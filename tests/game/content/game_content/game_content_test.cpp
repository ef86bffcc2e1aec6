// What the game keeps per engine never reaches another engine, side by side or one after another
// in the same memory.
#include "game/content/game_content/game_content.h"

#include <gtest/gtest.h>

#include <new>

#include "engine/core/engine.h"
#include "engine/services_local/local_game_service.h"
#include "game/common/object_pooler_script.h"
#include "game/services/gpgs_ids.h"
#include "game/support/headless_game.h"

namespace moxel {
namespace {

void BootWithPool(engine::Engine& e, bool withPool) {
  InstallGameContent(e, testing::SharedClipLibrary());
  e.scenes.Register(0, "Test", [withPool](engine::Engine& en) {
    if (!withPool) return;
    auto& p = en.CreateObject("Pool").AddComponent<ObjectPoolerScript>();
    p.pooledObject =
        engine::Prefab{[](engine::Engine& x) -> engine::GameObject& { return x.CreateObject("Copy"); }};
  });
  e.Boot(0);
  e.RunFrame(1.f / 60);
}

TEST(GameContent, TwoEnginesSideBySideShareNothing) {
  engine::Engine a, b;
  BootWithPool(a, true);
  BootWithPool(b, false);
  EXPECT_NE(ObjectPoolerScript::current(a), nullptr);
  EXPECT_EQ(ObjectPoolerScript::current(b), nullptr);

  // A skin change (the menu's button, the opening's magic) stays with its engine.
  BearLook& lookA = BearLook::Of(a);
  lookA.fur->mainTexture = lookA.skins[3];
  EXPECT_EQ(BearLook::Of(b).fur->mainTexture, BearLook::Of(b).skins[0]);
  EXPECT_NE(lookA.fur, BearLook::Of(b).fur);

  GameConfig::Of(a).ids.leaderboard_total_score = "changed";
  EXPECT_NE(GPGSIds::Of(b).leaderboard_total_score, "changed");
}

TEST(GameContent, ANewEngineAtTheSameAddressFindsNoOldPool) {
  alignas(engine::Engine) unsigned char slot[sizeof(engine::Engine)];
  auto* first = new (slot) engine::Engine();
  BootWithPool(*first, true);
  ASSERT_NE(ObjectPoolerScript::current(*first), nullptr);
  first->~Engine();
  auto* second = new (slot) engine::Engine();
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  BootWithPool(*second, false);
  EXPECT_EQ(ObjectPoolerScript::current(*second), nullptr);
  second->~Engine();
}

TEST(GameContent, InstallingTwiceKeepsTheFirst) {
  engine::Engine e;
  GameContent& first = InstallGameContent(e, testing::SharedClipLibrary());
  EXPECT_EQ(&InstallGameContent(e, testing::SharedClipLibrary()), &first);
  EXPECT_FALSE(first.config.ids.leaderboard_a_tappy_journey.empty());  // the build's configuration was read
}

TEST(GameContent, TheAchievementsScreenSpellsItsNamesRight) {
  engine::Engine e;
  testing::AddHeadlessSystems(e);
  e.scenes.Register(0, "Test", [](engine::Engine&) {});
  e.Boot(0);
  auto* service = e.GetSystem<engine::LocalGameService>();
  ASSERT_NE(service, nullptr);
  service->Activate();
  service->Authenticate([](bool) {});
  e.RunFrame(1.f / 60);
  service->ShowAchievements();
  for (int i = 0; i < 3; ++i) e.RunFrame(1.f / 60);
  bool found = false;
  for (auto& [name, value] : service->ScreenRows()) {
    EXPECT_EQ(name.find("attemps"), std::string::npos) << name;
    if (name == "the 1000 attempts") found = true;
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace moxel
