/*
 * Runs the real GameManager and game interface in a headless engine and lets tests drive them by
 * frames, taps and direct calls. Boot sets up the systems, the event recording and the store, then
 * loads the persistent object and after it the test game. Every helper that passes time goes
 * through Frames, which also renews gm, since a scene load replaces the manager. The query helpers
 * only filter the events recorded so far, in the order they came.
 */
#include "run_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/platform/share_sheet.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/config/game_config.h"
#include "game/content/audio/clip_library.h"
#include "game/content/game_ui/game_scene_ui.h"
#include "game/flow/persistent_object.h"
#include "game/flow/sound_manager.h"
#include "game/support/headless_game.h"

namespace moxel::testing {

namespace {
// Stands in for a game's bear: registers its sound source as every bear controller does.
class TestBear : public engine::Behaviour {
 public:
  // Needs "Persistent_Obj" with its SoundManager to exist already, which is why Boot loads scene 0
  // before the game scene.
  void OnStart() override {
    auto* sound = engine().Find("Persistent_Obj")->GetComponent<SoundManager>();
    sound->bearObj = &gameObject();
    sound->ResetPitch();
  }
};

}  // namespace

// The order matters: recording and seeding come before any scene is built, so objects read the
// seeded values as they start and their events are not lost.
void RunHarness::Boot(const std::function<void(engine::Store&)>& seed) {
  AddHeadlessSystems(e);
  // The process id in the folder name keeps test processes that run side by side out of each
  // other's pictures.
  e.AddSystemAs<engine::ShareSheet>(std::make_unique<engine::FolderShareSheet>(
      e, (std::filesystem::temp_directory_path() / ("moxel-share-" + std::to_string(::getpid()))).string()));
  // The listener holds this, so a harness must stay where it was built once it has booted.
  e.trace.AddListener([this](const nlohmann::json& j) { events.push_back(j); });
  if (seed) seed(e.store);
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, SharedClips()); });
  e.scenes.Register(2, "Menu", [](engine::Engine&) {});
  e.scenes.Register(3, "Game_01", [](engine::Engine& en) {
    auto& cam = en.CreateObject("Main Camera");
    cam.SetTag(engine::Camera::kMainCameraTag);
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
    BuildScreenshotCamera(en, nullptr, {0, 0, -10}, 45, engine::Color::White());
    auto& master = en.CreateObject("_Master");
    master.SetTag("Master");
    auto& manager = master.AddComponent<GameManager>();
    BuildGameSceneUi(en, master, manager, {.gameTitle = "test"});
    auto& bear = en.CreateObject("Test Bear");
    bear.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.traceName = "bear"});
    bear.AddComponent<TestBear>();
  });
  e.scenes.Register(4, "Game_02", [](engine::Engine&) {});
  e.Boot(0);
  e.LoadSceneNow(3);
  gm = e.Find("_Master")->GetComponent<GameManager>();
}

void RunHarness::Frames(int n) {
  for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
  // When the active scene has no "_Master", as in Menu, gm keeps its old value and must not be
  // followed.
  if (engine::GameObject* m = e.Find("_Master")) gm = m->GetComponent<GameManager>();
}

void RunHarness::TapAt(engine::Vec2 p) {
  e.input.QueuePress(p);
  e.input.QueueRelease();
  Frames(2);
}

void RunHarness::Tap(const std::string& element) {
  engine::GameObject* o = e.Find(element);
  // A failed ASSERT leaves only this helper; the calling test goes on without the tap.
  ASSERT_NE(o, nullptr) << element;
  auto p = e.GetSystem<engine::UiSystem>()->ScreenPointOf(*o);
  ASSERT_TRUE(p) << element;
  TapAt(*p);
}

void RunHarness::StartRun() {
  Seconds(1.5f);
  TapAt({e.screen.DisplayWidth() * 0.5f, e.screen.DisplayHeight() * 0.78125f});  // (540, 1500) at 1080x1920
  ASSERT_TRUE(gm->fsm.Is(GameManager::States::Play));
}

void RunHarness::Score(int points) {
  for (int i = 0; i < points; ++i) gm->AddPoint();
}

void RunHarness::EndRun() {
  // Like the bears of games 1, 2 and 4: the picture first, once.
  if (!gm->screenshotTaken) {
    gm->MakeScreenshot();
    gm->screenshotTaken = true;
  }
  gm->fsm.ChangeState(GameManager::States::GameOver);
}

void RunHarness::EndWith(int score) {
  StartRun();
  Score(score);
  EndRun();
  Seconds(1.5f);
}

void RunHarness::FinishCount() {
  // Gives up quietly after 2000 frames, about 33 seconds of game time, and leaves it to the test's
  // own checks to notice.
  for (int i = 0; i < 2000 && !gm->scoreTextCalculated; ++i) Frames(1);
}

std::vector<nlohmann::json> RunHarness::Events(const std::string& ev) const {
  std::vector<nlohmann::json> out;
  // Each event must have an "ev" key: reading an absent key of a const json object is undefined.
  for (auto& j : events)
    if (j["ev"] == ev) out.push_back(j);
  return out;
}

std::vector<std::string> RunHarness::SoundsPlayed() const {
  std::vector<std::string> out;
  // Every action other than "stop" counts as a play.
  for (auto& j : Events("sound"))
    if (j["action"] != "stop") out.push_back(j["clip"]);
  return out;
}

long RunHarness::TimesPlayed(const std::string& clip) const {
  const auto all = SoundsPlayed();
  return std::count(all.begin(), all.end(), clip);
}

bool RunHarness::Played(const std::string& clip) const {
  for (auto& c : SoundsPlayed())
    if (c == clip) return true;
  return false;
}

}  // namespace moxel::testing
