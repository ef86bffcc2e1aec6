#include "game1_fixture.h"

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/config/game_config.h"
#include "game/content/audio/clip_library.h"
#include "game/flow/persistent_object.h"
#include "game/games/game1/game01_scene.h"

namespace moxel::testing {

namespace {
const ClipLibrary& Clips() {
  static const ClipLibrary clips = ClipLibrary::Build();
  return clips;
}
}  // namespace

void Game1::SetUp() {
  GameConfig::Shared().Load(GameConfig::DefaultPath(), nullptr);
  e.AddSystem(std::make_unique<engine::UiSystem>(e));
  e.AddSystem(std::make_unique<engine::Physics2DSystem>(e));
  e.AddSystem(std::make_unique<engine::TweenSystem>(e));
  e.AddSystem(std::make_unique<engine::AnimationSystem>(e));
  e.AddSystem(std::make_unique<engine::AudioSystem>(e, engine::AudioBackend::Null));
  e.AddSystem(std::make_unique<engine::RenderSystem>(e, engine::RenderBackend::Null));
  e.trace.AddListener([this](const nlohmann::json& j) { events.push_back(j); });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, Clips()); });
  e.scenes.Register(3, "Game_01", [](engine::Engine& en) { BuildGame01Scene(en, Clips()); });
  e.Boot(0);
  e.LoadSceneNow(3);
  gm = e.Find("_Master")->GetComponent<GameManager>();
  bear = e.FindWithTag("Player")->GetComponent<BearControlsLevel1>();
}

void Game1::Frames(int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
}

void Game1::StartRun() {
  Seconds(1.5f);
  e.input.QueuePress({540, 1500});
  e.input.QueueRelease();
  Frames(1);
  ASSERT_TRUE(gm->fsm.Is(GameManager::States::Play));
}

int Game1::Sounds(const std::string& clip) const {
  int n = 0;
  for (auto& j : events)
    if (j["ev"] == "sound" && j["clip"] == clip && j["action"] != "stop") ++n;
  return n;
}

}  // namespace moxel::testing
