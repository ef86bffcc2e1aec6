// The night switch: while "NightMode Obj" is active each scene's sky, fog and light are its own
// turned to night, new scenes follow, and switching it off gives every scene its day back.
#include "game/flow/night_look.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "game/content/audio/clip_library.h"
#include "game/content/game_scene/scene_palette.h"
#include "game/content/game_content/game_content.h"
#include "game/flow/persistent_object.h"
#include "game/support/headless_game.h"

namespace moxel {
namespace {

using engine::Color;

float Luminance(Color c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

void DayScene(engine::Engine& e, Color sky) {
  ApplyPalette(e, {.sky = sky, .light = Color::Hex(0xFFF4E0), .ambient = Color::Hex(0xD6B6A8), .fog = sky});
  auto& cam = e.CreateObject("Main Camera");
  cam.SetTag(engine::Camera::kMainCameraTag);
  cam.AddComponent<engine::Camera>().backgroundColor = sky;
}

struct NightRig : ::testing::Test {
  engine::Engine e;
  engine::RenderSystem* render = nullptr;
  const Color morning = Color::Hex(0xFFD9BE), ice = Color::Hex(0xCFF4FF);
  void SetUp() override {
    InstallGameContent(e, testing::SharedClipLibrary());  // the persistent services read it
    e.AddSystem(std::make_unique<engine::UiSystem>(e));
    render = &e.AddSystem(std::make_unique<engine::RenderSystem>(e, engine::RenderBackend::Null));
    e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { BuildPersistentObject(en, testing::SharedClips()); });
    e.scenes.Register(1, "Morning", [this](engine::Engine& en) { DayScene(en, morning); });
    e.scenes.Register(2, "Ice", [this](engine::Engine& en) { DayScene(en, ice); });
    e.Boot(0);
    e.scenes.LoadScene(1);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
  }
  engine::GameObject& Switch() { return *e.Find("Persistent_Obj")->FindChild("NightMode Obj"); }
  Color Sky() { return render->MainCamera()->backgroundColor; }
};

TEST_F(NightRig, TheSwitchTurnsEachSceneToItsNightAndBack) {
  const engine::RenderSettings day = render->settings;
  Switch().SetActive(true);
  Frames(3);  // applied once, not again on every frame
  EXPECT_EQ(Sky(), NightLook::NightSky(morning));
  EXPECT_LT(Luminance(Sky()), 0.35f * Luminance(morning));
  EXPECT_GT(Sky().b, Sky().r);  // a blue night, not a grey one
  EXPECT_LT(render->settings.light.color.r, day.light.color.r);
  EXPECT_EQ(render->settings.fog.color, NightLook::NightSky(day.fog.color));

  e.scenes.LoadScene(2);  // the next scene's own palette, at night
  Frames(3);
  EXPECT_EQ(Sky(), NightLook::NightSky(ice));

  Switch().SetActive(false);
  Frames(1);
  EXPECT_EQ(Sky(), ice);
  EXPECT_EQ(render->settings.fog.color, ice);
}

}  // namespace
}  // namespace moxel
