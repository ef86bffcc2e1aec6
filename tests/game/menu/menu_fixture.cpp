/*
 * Boots a headless engine as far as the menu scene, then lets a test act on it and look back at
 * what it did. Boot has to run first, because the taps, frames and lookups go through the engine
 * and the menu pointer it sets. A trace listener appends each event to one shared list, which
 * Events filters by kind and the narrower queries filter again by field. Time moves only when
 * frames are run, so a test controls it exactly.
 */
#include "menu_fixture.h"

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/app.h"
#include "engine/platform/link_opener.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/scroll_pages.h"
#include "engine/ui/ui_system.h"
#include "game/config/game_config.h"
#include "game/content/audio/clip_library.h"
#include "game/content/game_content/game_content.h"
#include "game/flow/persistent_object.h"
#include "game/support/headless_game.h"
#include "game/menu/menu_scene.h"

namespace moxel::testing {

namespace {
const ClipLibrary& Clips() { return SharedClips(); }
}  // namespace

// The two screen sizes are what the graphics toggle switches between: the settings test sees a
// width of 540, then 1080 again.
void MenuFixture::Veteran(engine::Store& s, int credits) {
  s.Write("GameOverCount", 5);
  s.Write("CreditCount", credits);
  s.Write("DefaultScreenWidth", 1080);
  s.Write("DefaultScreenHeight", 1920);
  s.Write("LowScreenWidth", 540);
  s.Write("LowScreenHeight", 960);
}

// The listener is attached before the seed and the scene loads, so events from start-up are in the
// list too. Boot does not empty that list: a test that counts from a certain moment, or boots in a
// loop, calls ClearEvents first.
void MenuFixture::Boot(const std::function<void(engine::Store&)>& seed, int width, int height) {
  e = std::make_unique<engine::Engine>(
      engine::EngineConfig{.seed = 3, .displayWidth = width, .displayHeight = height});
  InstallGameContent(*e, testing::SharedClipLibrary());
  e->AddSystem(std::make_unique<engine::App>(*e, GameConfig::Of(*e).packageId));
  e->AddSystem(std::make_unique<engine::UiSystem>(*e));
  e->AddSystem(std::make_unique<engine::TweenSystem>(*e));
  e->AddSystem(std::make_unique<engine::AnimationSystem>(*e));
  e->AddSystem(std::make_unique<engine::AudioSystem>(*e, engine::AudioBackend::Null));
  e->AddSystem(std::make_unique<engine::RenderSystem>(*e, engine::RenderBackend::Null));
  // Registered under the base type, so a lookup of LinkOpener finds the recorder and the settings
  // tests can read the opened links back.
  e->AddSystemAs<engine::LinkOpener>(std::make_unique<engine::RecordingLinkOpener>(*e));
  e->trace.AddListener([this](const nlohmann::json& j) { events.push_back(j); });
  if (seed) seed(e->store);
  e->scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, Clips()); });
  e->scenes.Register(1, "Opening", [](engine::Engine&) {});
  e->scenes.Register(2, "Menu", [](engine::Engine& en) { BuildMenuScene(en, Clips()); });
  // Game n sits at scene index n + 2, so Game_01 is 3 and Game_06 is 8.
  for (int n = 1; n <= 6; ++n)
    e->scenes.Register(n + 2, "Game_0" + std::to_string(n), [](engine::Engine&) {});
  e->Boot(0);
  e->RunFrame(1.f / 60);
  e->LoadSceneNow(2);
  // Points into the menu scene just loaded; after another scene load the component has to be found
  // again.
  menu = e->Find("MainMenu")->GetComponent<MainMenu>();
  Frames(1);
}

void MenuFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) e->RunFrame(1.f / 60);
}

// Its two frames count towards any timing a test checks afterwards.
void MenuFixture::TapAt(engine::Vec2 p) {
  e->input.QueuePress(p);
  e->input.QueueRelease();
  Frames(2);
}

void MenuFixture::Tap(const std::string& element) {
  Tap(Find(element));
}

// The element must already have slid into view. A failed assertion leaves just this helper: no tap
// is sent and the calling test goes on.
void MenuFixture::Tap(engine::GameObject& element) {
  auto p = e->GetSystem<engine::UiSystem>()->ScreenPointOf(element);
  ASSERT_TRUE(p) << element.name();
  TapAt(*p);
}

void MenuFixture::OpenGameList() {
  Tap("Button_GameList");
  Frames(60);
}

void MenuFixture::ShowPage(int page) {
  menu->scrollScript->JumpToPage(page);
  Frames(1);
}

engine::GameObject& MenuFixture::Find(const std::string& name) {
  engine::GameObject* o = e->Find(name);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

std::vector<nlohmann::json> MenuFixture::Events(const std::string& ev) const {
  std::vector<nlohmann::json> out;
  for (const auto& j : events)
    if (j.value("ev", "") == ev) out.push_back(j);
  return out;
}

std::vector<std::string> MenuFixture::ServiceCalls() const {
  std::vector<std::string> out;
  for (const auto& j : Events("service")) out.push_back(j.value("call", ""));
  return out;
}

std::vector<int> MenuFixture::Writes(const std::string& key) const {
  std::vector<int> out;
  for (const auto& j : Events("store"))
    if (j.value("key", "") == key) out.push_back(j.value("value", 0));
  return out;
}

// An event without an action counts as a play, since just "stop" is excluded.
long MenuFixture::TimesPlayed(const std::string& clip) const {
  long n = 0;
  for (const auto& j : Events("sound"))
    if (j.value("clip", "") == clip && j.value("action", "") != "stop") ++n;
  return n;
}

}  // namespace moxel::testing
