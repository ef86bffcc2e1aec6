// The SDL platform on the offscreen driver (events pushed by hand), and in a real window when
// an X display is there (for example under xvfb-run). Each test skips itself without SDL video.
#include "engine/platform/sdl_platform.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// Keeps each pause call in order, so a repeated or missing call can be told from the right
// sequence.
class PauseLog : public Behaviour {
 public:
  void OnAppPause(bool paused) override { calls.push_back(paused); }
  std::vector<bool> calls;
};

// Boots an engine on an offscreen SDL window that is wider than the display, so there are bars to
// test. Tests push events with Mouse and Window and then call Frame, which is when the platform
// handles them.
class SdlPlatformEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto platform = SdlPlatform::Create(e_, {.offscreen = true}, &error);
    // Skipping in SetUp also keeps the test body from running, so the null pointers below are not
    // used.
    if (!platform) GTEST_SKIP() << "no SDL video here: " << error;
    // The engine takes ownership; the raw pointer stays usable as long as e_ lives.
    platform_ = &e_.AddSystem(std::move(platform));
    e_.scenes.Register(
        0, "Test", [this](Engine& en) { pause_ = &en.CreateObject("Listener").AddComponent<PauseLog>(); });
    // Boot runs the scene callback that sets pause_, so it must come after Register.
    e_.Boot(0);
    window_ = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window_, nullptr);
    // 1000 x 960 window: the display sits at x 230..770 with bars on both sides.
    SDL_SetWindowSize(window_, 1000, 960);
    // Pumping brings the events of the resize into the queue and flushing drops them, so each test
    // sees only what it pushes itself.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // Takes window coordinates, not display pixels. SDL_Event is a union, so the position must go
  // into the member that matches the type.
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_MOUSEMOTION) {
      ev.motion.x = x, ev.motion.y = y;
    } else {
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.x = x, ev.button.y = y;
    }
    // SDL copies the event into its queue, so a local one will do.
    SDL_PushEvent(&ev);
  }
  void Window(Uint8 what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    // Names the platform's window as the one the event is about.
    ev.window.windowID = SDL_GetWindowID(window_);
    ev.window.event = what;
    SDL_PushEvent(&ev);
  }
  void Frame() { e_.RunFrame(1.f / 60); }

  Engine e_;
  SdlPlatform* platform_ = nullptr;
  PauseLog* pause_ = nullptr;
  SDL_Window* window_ = nullptr;
};

TEST_F(SdlPlatformEvents, TheLeftButtonIsAFingerInDisplayPixels) {
  EXPECT_EQ(platform_->WindowSize(), glm::ivec2(1000, 960));
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 480);
  Frame();
  EXPECT_TRUE(e_.input.PointerPressed());
  // The 540 x 960 fit is half the display's size, so x = (500 - 230) * 2 = 540 and y = 480 * 2 =
  // 960.
  EXPECT_EQ(e_.input.PointerPosition(), glm::vec2(540, 960));
  Mouse(SDL_MOUSEMOTION, 770, 0);
  Frame();
  EXPECT_TRUE(e_.input.PointerHeld());
  EXPECT_EQ(e_.input.PointerPosition(), glm::vec2(1080, 0));
  // Dragged onto the bar: held at the display's edge.
  Mouse(SDL_MOUSEMOTION, 900, 480);
  Frame();
  // Without the hold at the edge, x would be (900 - 230) * 2 = 1340.
  EXPECT_EQ(e_.input.PointerPosition(), glm::vec2(1080, 960));
  Mouse(SDL_MOUSEBUTTONUP, 900, 480);
  Frame();
  // The release happens over the bar but still counts, because the press began on the display.
  EXPECT_TRUE(e_.input.PointerReleased());
}

// Window x = 100 lies left of the display, which starts at 230. The release is ignored as well, so
// game code never sees a release without its press.
TEST_F(SdlPlatformEvents, PressesOnTheBarsAreIgnored) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 480);
  Frame();
  EXPECT_FALSE(e_.input.PointerPressed());
  Mouse(SDL_MOUSEBUTTONUP, 100, 480);
  Frame();
  EXPECT_FALSE(e_.input.PointerReleased());
}

// On mobile, motion without a press must leave the pointer where it was. The same motion with
// mobile off moves it, which shows that the flag makes the difference.
TEST_F(SdlPlatformEvents, AFingerDoesNotHover) {
  e_.input.SetMobile(true);
  Mouse(SDL_MOUSEMOTION, 500, 480);
  Frame();
  EXPECT_EQ(e_.input.PointerPosition(), glm::vec2(0, 0));
  e_.input.SetMobile(false);
  Mouse(SDL_MOUSEMOTION, 500, 480);
  Frame();
  EXPECT_EQ(e_.input.PointerPosition(), glm::vec2(540, 960));
}

TEST_F(SdlPlatformEvents, MinimisingPausesAndRestoringResumes) {
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 480);
  Frame();
  Window(SDL_WINDOWEVENT_MINIMIZED);
  // Sent twice on purpose: the log at the end must still hold a single pause.
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Frame();
  EXPECT_TRUE(platform_->paused());
  // The finger held while the app went away is lifted.
  EXPECT_TRUE(e_.input.PointerReleased());
  Window(SDL_WINDOWEVENT_RESTORED);
  Frame();
  EXPECT_FALSE(platform_->paused());
  EXPECT_EQ(pause_->calls, (std::vector<bool>{true, false}));
}

TEST_F(SdlPlatformEvents, ClosingQuits) {
  // One frame without events shows that the quit request comes from the close event.
  Frame();
  EXPECT_FALSE(e_.QuitRequested());
  Window(SDL_WINDOWEVENT_CLOSE);
  Frame();
  EXPECT_TRUE(e_.QuitRequested());
}

TEST(SdlPlatformWindow, ShowsTheDisplayFittedWithBars) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run to see the window)";
  Engine e;
  std::string error;
  auto made = SdlPlatform::Create(e, {}, &error);
  if (!made) GTEST_SKIP() << "no window here: " << error;
  SdlPlatform& platform = e.AddSystem(std::move(made));
  RenderSystem& rs = e.AddSystem(std::make_unique<RenderSystem>(e, RenderBackend::Gles2, platform.surface()));
  ASSERT_EQ(rs.backend(), RenderBackend::Gles2);
  e.scenes.Register(0, "Test", [](Engine& en) {
    GameObject& camObj = en.CreateObject("Camera");
    camObj.SetTag(Camera::kMainCameraTag);
    camObj.transform().SetPosition({0, 0, -5});
    camObj.AddComponent<Camera>().backgroundColor = Color{0, 0, 1, 1};
    auto mat = std::make_shared<Material>();
    mat->color = Color::Red();
    // Unlit, so the box comes out in its exact colour and can be compared without tolerance.
    mat->unlit = true;
    en.CreateObject("Box").AddComponent<MeshRenderer>(Mesh::Box(), mat);
  });
  e.Boot(0);
  // Resized after Boot, so the fit has to follow the window's current size; the frame below lets
  // the platform take it in.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 400);
  e.RunFrame(1.f / 60);
  const glm::ivec2 size = platform.surface()->DrawableSize();
  ASSERT_EQ(size, glm::ivec2(400, 400));
  rs.Render();  // draws into the window's back buffer; read it before the swap
  auto pixel = [](int x, int y) {
    uint8_t p[4] = {};
    // OpenGL counts rows from the bottom, so y from the top becomes 399 - y in a window 400 high.
    glReadPixels(x, 399 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return glm::ivec3(p[0], p[1], p[2]);
  };
  // The display is 225 x 400 at x 87..312.
  EXPECT_EQ(pixel(40, 200), glm::ivec3(0, 0, 0));
  // Right of the display's edge at 312, so this is the other bar.
  EXPECT_EQ(pixel(360, 200), glm::ivec3(0, 0, 0));
  EXPECT_EQ(pixel(200, 200), glm::ivec3(255, 0, 0));
  // Inside the display near its top left corner, clear of the box, so the camera's blue background
  // shows.
  EXPECT_EQ(pixel(100, 20), glm::ivec3(0, 0, 255));
}

}  // namespace
}  // namespace engine

// The GL driver's own start-up allocations are reported as leaks of an unloaded module.
extern "C" const char* __asan_default_options() {
  // AddressSanitizer calls this function by name at start-up, hence the C linkage. It turns off
  // leak reports for the whole test program and leaves the other checks on.
  return "detect_leaks=0";
}
