// The overlays on the GPU renderer (SDL's offscreen driver): each shows where it should, with
// the game's picture under it or hidden. Saved as PNG next to the tests for a look; skipped when
// no GLES 2.0 context can be made here.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/services_local/local_services.h"

namespace engine {
namespace {

// Also serves as the marker for game pixels in the checks below, so no overlay may use a colour
// close to it.
constexpr Color kGameSky{0.2f, 0.6f, 0.3f, 1};

// Adds up the differences of the three channels and ignores alpha. An 8-bit rounding step is about
// 0.004, or 0.012 over three channels, well within 0.06.
bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.06f;
}

class ServicesRender : public testing::Test {
 protected:
  void SetUp() override {
    e = std::make_unique<Engine>();
    std::string error;
    auto platform = SdlPlatform::Create(*e, {.offscreen = true}, &error);
    // A skip in SetUp keeps the test body from running, so rs is not used while it is still null.
    if (!platform) GTEST_SKIP() << "no GLES 2.0 context here: " << error;
    // Has to be fetched before the move below, which leaves platform null; the renderer needs it
    // later.
    auto surface = platform->surface();
    e->AddSystem(std::move(platform));
    services = InstallLocalServices(*e);
    rs = &e->AddSystem(std::make_unique<RenderSystem>(*e, RenderBackend::Gles2, surface));
    // The render system may come up with another backend than the one asked for, and pixel checks
    // would then mean nothing.
    if (rs->backend() != RenderBackend::Gles2) GTEST_SKIP() << "the GLES2 renderer did not start";
    e->scenes.Register(0, "Test", [](Engine& en) {
      GameObject& cam = en.CreateObject("Main Camera");
      cam.SetTag(Camera::kMainCameraTag);
      cam.AddComponent<Camera>().backgroundColor = kGameSky;
    });
    // Boots last, when the systems are in place and scene 0 is registered.
    e->Boot(0);
  }
  // Rounds to whole frames: 1.2 seconds gives 72, 0.1 gives 6.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) e->RunFrame(1.f / 60);
  }
  // Returns a value, so it cannot use ASSERT; a failed read is recorded and a 1 x 1 picture stands
  // in for the frame.
  Picture Shot(const std::string& name) {
    std::string error;
    std::optional<Picture> pic = rs->ReadFrame(&error);
    EXPECT_TRUE(pic) << error;
    if (!pic) return Picture(1, 1);
    const std::filesystem::path dir = std::filesystem::path(MOXEL_BINARY_DIR) / "services_screens";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(pic->WritePng((dir / (name + ".png")).string(), &error)) << error;
    return *pic;
  }

  std::unique_ptr<Engine> e;
  LocalServices services;
  RenderSystem* rs = nullptr;
};

TEST_F(ServicesRender, BannerIsAStripAtTheTopOverTheGame) {
  services.ads->CreateBanner("unit", BannerSize::Smart, BannerPosition::Top);
  services.ads->LoadBanner();
  services.ads->ShowBanner();
  Seconds(1.2f);
  const Picture pic = Shot("banner");
  // y 75 is half the height of the 150 pixel strip, and y 160 below is 10 pixels past its lower
  // edge.
  EXPECT_TRUE(Near(pic.GetPixel(1000, 75), Color{1, 0.97f, 0.86f, 1})) << "the strip's face";
  EXPECT_TRUE(Near(pic.GetPixel(540, 160), kGameSky)) << "the game right under the 150 px strip";
  EXPECT_TRUE(Near(pic.GetPixel(540, 1800), kGameSky));
}

TEST_F(ServicesRender, FullScreenAdsAndScreensHideTheGame) {
  struct Case {
    // Used for failure messages and as the name of the PNG.
    const char* name;
    const char* closeButton;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"interstitial", "Ad Close Button",
       [&] {
         services.ads->CreateInterstitial("unit");
         services.ads->LoadInterstitial();
         Seconds(1.1f);
         services.ads->ShowInterstitial();
       }},
      {"video_countdown", "Video Close Button",
       [&] {
         services.rewardNetwork->Initialize("game", false);
         Seconds(1.1f);
         services.rewardNetwork->Show("rewardedVideo", nullptr);
         // Well inside the 5 second video, so the picture catches the countdown partway.
         Seconds(1.5f);
       }},
      {"leaderboards", "Service Close Button",
       [&] {
         LocalGameService& gs = *services.gameService;
         gs.SetCatalog(
             {{"a", "A Tappy Journey"}, {"b", "Sleepy Bird"}, {"c", "Rocky Stream"}, {"t", "Total Score"}},
             {});
         gs.Activate();
         gs.Authenticate(nullptr);
         gs.ReportScore(123, "a", nullptr);
         gs.ReportScore(168, "t", nullptr);
         gs.ShowAllLeaderboards();
       }},
  };
  // All cases share one engine, so each overlay must be closed before the next opens, or it could
  // still be in the next picture.
  for (const Case& c : cases) {
    c.open();
    Seconds(0.1f);
    const Picture pic = Shot(c.name);
    // Samples one pixel in every 40 both ways: 27 x 48 = 1296 points on a 1080 x 1920 picture. A
    // gap in the overlay narrower than 40 pixels can slip through.
    int gamePixels = 0;
    for (int y = 0; y < pic.height(); y += 40)
      for (int x = 0; x < pic.width(); x += 40) gamePixels += Near(pic.GetPixel(x, y), kGameSky);
    EXPECT_EQ(gamePixels, 0) << c.name;
    // The close button's white face, above its cross, in the top right corner.
    std::optional<Vec2> close;
    // Each system is asked in turn and the first point given is kept, as only the system that
    // places an object can tell where it is on screen.
    for (auto& s : e->systems())
      if (!close) close = s->ScreenPointOf(*e->Find(c.closeButton));
    ASSERT_TRUE(close) << c.name;
    const Color face = pic.GetPixel(static_cast<int>(close->x), static_cast<int>(close->y - 40));
    // The smallest channel is above 0.9, so all three are, which means close to white.
    EXPECT_GT(std::min({face.r, face.g, face.b}), 0.9f) << c.name;
    // Press and release are queued together at one point, and the 6 frames that follow give the
    // overlay time to handle both.
    e->input.QueuePress(*close);
    e->input.QueueRelease();
    Seconds(0.1f);
  }
  EXPECT_FALSE(services.ads->InterstitialShowing());
  EXPECT_FALSE(services.rewardNetwork->Showing());
  EXPECT_EQ(services.gameService->Showing(), LocalGameService::ScreenKind::None);
}

}  // namespace
}  // namespace engine

// The GL driver's own start-up allocations are reported as leaks of an unloaded module.
extern "C" const char* __asan_default_options() {
  // AddressSanitizer calls this function by its C name at start-up. The option turns leak
  // detection off for the whole test program, not just for these tests.
  return "detect_leaks=0";
}
