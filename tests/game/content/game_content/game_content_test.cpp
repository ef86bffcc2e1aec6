// What the game keeps per engine never reaches another engine, side by side or one after another
// in the same memory, and goes with its engine.
#include "game/content/game_content/game_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/services_local/local_game_service.h"
#include "engine/ui/image.h"
#include "game/common/object_pooler_script.h"
#include "game/content/audio/clip_library.h"
#include "game/content/bear/cube_bear.h"
#include "game/scenes.h"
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

// The whole game in one engine, booted as the executable boots and then moved to a scene.
struct WholeGame {
  engine::Engine e;
  explicit WholeGame(int scene) {
    testing::AddHeadlessSystems(e);
    RegisterScenes(e);
    e.store.Write("GameOverCount", 1);
    e.Boot(0);
    e.RunFrame(1.f / 60);
    e.LoadSceneNow(scene);
    e.RunFrame(1.f / 60);
  }
};

// A piece of a scene made in code: the texture of an image, or the first clip of an animation.
struct Piece {
  const char* object;  // found by name in the scene
  const char* below;   // a descendant of it by name, or null for the object itself
  bool clip = false;
};

const void* ContentOf(const engine::Engine& e, const Piece& piece) {
  engine::GameObject* o = e.Find(piece.object);
  if (o && piece.below) o = o->FindDescendant(piece.below);
  if (!o) return nullptr;
  if (piece.clip) {
    const auto* anim = o->GetComponent<engine::Animation>();
    return anim ? anim->clip() : nullptr;
  }
  const auto* image = o->GetComponent<engine::Image>();
  return image ? image->sprite().texture.get() : nullptr;
}

std::shared_ptr<engine::Texture> TextureOf(const engine::Engine& e, const char* object, const char* below) {
  engine::GameObject* o = e.Find(object);
  if (o && below) o = o->FindDescendant(below);
  const auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
  return image ? image->sprite().texture : nullptr;
}

TEST(GameContent, EachEngineDrawsWithContentOfItsOwn) {
  // A texture carries its renderer's GPU copy and a clip its engine's lifetime: shared between
  // engines, two renderers would overwrite each other's copy (from two threads, at once).
  const struct {
    int scene;
    std::vector<Piece> pieces;
  } scenes[] = {
      {2,
       {{"Game_01", "Art"},                         // a card's painted scene
        {"Game_03", "Look"},                        // the locked look
        {"Game_01", "Look"},                        // the unlocked look
        {"Game_Random", "Look"},                    // the empty look
        {"Game_01", nullptr},                       // the card's rounded face
        {"Card Shadow", nullptr},                   // its soft shadow
        {"Total Pill", "Icon"},                     // an icon
        {"Total Pill", "Face"},                     // a panel's face
        {"Total Pill", "Shadow"},                   // a panel's shadow
        {"Skin Button", "Face"},                    // a button's face
        {"Podium", nullptr},                        // the leaderboard's podium
        {"Coin", nullptr},                          // the coin
        {"Dot", nullptr},                           // a page dot
        {"Skin Button", nullptr, true},             // the press squash
        {"CubeBear", nullptr, true}}},              // the bear's idle clip
      {1, {{"ParrotoController", "Model", true}}},  // the parrot's flap
  };
  for (const auto& scene : scenes) {
    WholeGame a(scene.scene), b(scene.scene);
    for (const Piece& piece : scene.pieces) {
      SCOPED_TRACE(std::string(piece.object) + "/" + (piece.below ? piece.below : ""));
      const void* mine = ContentOf(a.e, piece);
      ASSERT_NE(mine, nullptr);
      EXPECT_NE(mine, ContentOf(b.e, piece));
    }
  }
}

TEST(GameContent, ContentIsMadeOncePerEngine) {
  WholeGame g(2);
  // Every card shows the same locked look and face, and the lock caption knows the look by it.
  EXPECT_EQ(TextureOf(g.e, "Game_03", "Look"), TextureOf(g.e, "Game_04", "Look"));
  EXPECT_EQ(TextureOf(g.e, "Game_01", nullptr), TextureOf(g.e, "Game_02", nullptr));
  EXPECT_EQ(TextureOf(g.e, "Total Pill", "Face"), TextureOf(g.e, "Credits Pill", "Face"));
  EXPECT_EQ(ContentOf(g.e, {"CubeBear", nullptr, true}), BearClip(g.e, "Idle").get());
}

TEST(GameContent, ContentGoesWithItsEngine) {
  std::vector<std::weak_ptr<const void>> made;
  {
    WholeGame g(2);
    for (auto [object, below] : {std::pair<const char*, const char*>{"Game_01", "Art"},
                                 {"Game_03", "Look"},
                                 {"Total Pill", "Icon"},
                                 {"Total Pill", "Face"},
                                 {"Skin Button", "Face"},
                                 {"Coin", nullptr}}) {
      made.push_back(TextureOf(g.e, object, below));
      EXPECT_FALSE(made.back().expired()) << object;
    }
    made.push_back(BearClip(g.e, "Idle"));
  }
  for (size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(made[i].expired()) << i;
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

// The background renderer races the game's first plays (the opening needs three effects the
// background may be on), and an engine torn down mid-render stops it; every clip, finished by
// whichever thread, has the samples of a library rendered on one.
TEST(GameContent, BackgroundRenderingMeetsThePlaysAndStopsWithItsEngine) {
  const auto library = std::make_shared<const ClipLibrary>(ClipLibrary::Build());
  {
    engine::Engine e;
    auto& audio = e.AddSystem(std::make_unique<engine::AudioSystem>(e));
    InstallGameContent(e, library);
    e.scenes.Register(0, "Test", [](engine::Engine&) {});
    e.Boot(0);
    auto& source = e.CreateObject("Player").AddComponent<engine::AudioSource>();
    GameContent::Of(e).PrepareClipsInBackground();
    source.PlayOneShot(library->openingMusic);
    source.PlayOneShot(library->tap);
    for (int i = 0; i < 3; ++i) e.RunFrame(1.f / 60);
    std::vector<float> heard;
    audio.GetOutputData(heard, 2000);
    float peak = 0;
    for (float v : heard) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.01f);
  }
  library->PrepareAll();
  const std::vector<ClipLibrary::Clip> clips = library->All(), reference = testing::SharedClips().All();
  ASSERT_EQ(clips.size(), reference.size());
  for (size_t i = 0; i < clips.size(); ++i)
    EXPECT_EQ(clips[i]->pcm(), reference[i]->pcm()) << clips[i]->name();
}

}  // namespace
}  // namespace moxel
