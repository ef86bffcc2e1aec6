/*
 * Opens an SDL window, or a hidden one, with an OpenGL ES 2.0 context and turns SDL's events into
 * engine input. Create builds everything in order and hands the window and context to a shared
 * Surface, which tears them down with its last holder. PollEvents drains SDL's queue through
 * Handle, which maps mouse and touch positions to display pixels and queues presses, moves and
 * releases. Mouse and touches share one table of finger slots, and the slot index is the finger
 * number the engine sees. Pausing empties that table before the pause is queued, and EndFrame
 * swaps the buffers of a shown window.
 */
#include "engine/platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/core/engine.h"
#include "engine/platform/config.h"
#include "engine/platform/screen.h"

namespace engine {

// The window and its GL context; the last holder (platform or renderer) closes them.
class SdlPlatform::Surface final : public RenderSurface {
 public:
  Surface(SDL_Window* window, SDL_GLContext context, bool offscreen)
      : window(window), context(context), offscreen(offscreen) {}
  // The context is unbound before it is deleted, and the window goes after the context that draws
  // to it. The last call balances the SDL_InitSubSystem in Create, so each Surface owns one count
  // of the video and event subsystems.
  ~Surface() override {
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  glm::ivec2 DrawableSize() const override {
    if (offscreen) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
  }
  SDL_Window* window;
  SDL_GLContext context;
  bool offscreen;
};

namespace {

// SDL keeps one error message per thread and later SDL calls may replace it, so call this before
// any cleanup.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + SDL_GetError();
  return false;
}

// The display scaled down (never up) to fit the usable desktop.
glm::ivec2 WindowSizeFor(int displayW, int displayH, float share) {
  SDL_Rect usable{0, 0, displayW, displayH};
  // When SDL cannot tell the usable area, or gives an empty one, the display's own size stands in
  // for it and only the share shrinks the window.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    usable = {0, 0, displayW, displayH};
  // One scale for both sides keeps the display's shape. A 1080x1920 display on a usable 1920x1000
  // desktop with share 0.9 gives 1.6 across and 0.46875 down; the smaller wins, so the window is
  // 506x900 after rounding.
  const float scale = std::min({1.f, share * usable.w / displayW, share * usable.h / displayH});
  return {std::max(1, static_cast<int>(displayW * scale + 0.5f)),
          std::max(1, static_cast<int>(displayH * scale + 0.5f))};
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(Engine& engine, const SdlPlatformConfig& config,
                                                 std::string* error) {
  // Offscreen runs ask for SDL's offscreen driver unless the environment picked one.
  const bool forceOffscreen = config.offscreen && !std::getenv("SDL_VIDEODRIVER");
  if (forceOffscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // Reset before the result is looked at, so the forced driver does not stay behind for later SDL
  // use, even when the start failed.
  if (forceOffscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (initResult != 0) {
    Fail(error, "SDL video");
    return nullptr;
  }
  // SDL reads these attributes while it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Cameras draw into the renderer's own framebuffers; the window only shows the result.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  const Screen& screen = engine.screen;
#ifdef __EMSCRIPTEN__
  // The page chose the display to fill the canvas it has in the viewport: the window is that
  // display in CSS pixels, and SDL sizes the canvas's pixels by the device pixel ratio.
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  // A display 1080 pixels wide at a ratio of 3 gives a window of 360 CSS pixels. Ratios below 1
  // count as 1, so the window is never larger than the display.
  const glm::ivec2 size(std::max(1, static_cast<int>(screen.DisplayWidth() / ratio + 0.5)),
                        std::max(1, static_cast<int>(screen.DisplayHeight() / ratio + 0.5)));
#else
  const glm::ivec2 size = WindowSizeFor(screen.DisplayWidth(), screen.DisplayHeight(), config.desktopShare);
#endif
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  // Offscreen is tested first, so such a run stays hidden on a phone too.
  if (config.offscreen)
    flags |= SDL_WINDOW_HIDDEN;
  else if (kPhonePlatform)
    flags |= SDL_WINDOW_FULLSCREEN;
  else
    flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.x, size.y, flags);
  if (!window) {
    Fail(error, "SDL window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    Fail(error, "OpenGL ES 2.0 context");
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // From here the Surface owns the window, the context and the subsystem count, so the failure
  // below only has to return. The failures above must undo each step by hand.
  auto surface = std::make_shared<Surface>(window, context, config.offscreen);
  if (SDL_GL_MakeCurrent(window, context) != 0) {
    Fail(error, "making the GL context current");
    return nullptr;
  }
  // The result is not checked: a driver that refuses the interval does not make Create fail.
  if (!config.offscreen) SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(engine, config, std::move(surface)));
}

SdlPlatform::SdlPlatform(Engine& engine, SdlPlatformConfig config, std::shared_ptr<Surface> surface)
    : engine_(engine), config_(std::move(config)), surface_(std::move(surface)) {}

SdlPlatform::~SdlPlatform() = default;

std::shared_ptr<RenderSurface> SdlPlatform::surface() const {
  return surface_;
}

glm::ivec2 SdlPlatform::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(surface_->window, &w, &h);
  return {w, h};
}

// The fit is worked out anew for each point, so a resized window needs no bookkeeping. With a
// 1080x1920 display in a 540x1200 window the scale is 0.5 and the picture starts at y = 120:
// window point (270, 600) becomes (540, 960), while y = 60 lies on the bar and becomes -120.
glm::vec2 SdlPlatform::WindowToDisplayPoint(glm::vec2 p) const {
  const glm::ivec2 win = WindowSize();
  const auto dw = static_cast<float>(engine_.screen.DisplayWidth());
  const auto dh = static_cast<float>(engine_.screen.DisplayHeight());
  return WindowToDisplay(p, FitDisplay(dw, dh, static_cast<float>(win.x), static_cast<float>(win.y)), dw, dh);
}

void SdlPlatform::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

void SdlPlatform::Handle(const SDL_Event& e) {
  const glm::vec2 displayMax(static_cast<float>(engine_.screen.DisplayWidth()),
                             static_cast<float>(engine_.screen.DisplayHeight()));
  auto toDisplay = [&](int x, int y) {
    return WindowToDisplayPoint({static_cast<float>(x), static_cast<float>(y)});
  };
  auto touchToDisplay = [&](float x, float y) {
    const glm::ivec2 w = TouchToWindow(x, y);
    return toDisplay(w.x, w.y);
  };
  auto onDisplay = [&](glm::vec2 p) {
    // The far edges are excluded: on a 1080 wide display x = 1079.5 is inside and 1080 is not.
    // Only presses have to pass this test; moves and releases are clamped instead, so a drag that
    // leaves the picture goes on along its edge.
    return p.x >= 0 && p.y >= 0 && p.x < displayMax.x && p.y < displayMax.y;
  };
  switch (e.type) {
    case SDL_QUIT:
      engine_.Quit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(surface_->window)) break;
      if (e.window.event == SDL_WINDOWEVENT_CLOSE)
        engine_.Quit();
      else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        SetPaused(true);
      else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
        SetPaused(false);
      break;
    case SDL_MOUSEBUTTONDOWN: {
      // The mouse SDL makes up from a touch: the touch itself is fed below.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // While the button counts as down a second press is dropped, so the mouse never holds two
      // slots.
      if (e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
      const glm::vec2 p = toDisplay(e.button.x, e.button.y);
      // A finger cannot touch the bars beside the phone.
      if (!onDisplay(p)) break;
      // The mouse takes a slot from the same table as the touches, so the two can be down together
      // under different numbers.
      const int finger = TakeFinger(SDL_MOUSE_TOUCHID);
      if (finger < 0) break;
      fingerDown_ = true;
      // With the mouse captured, SDL still reports moves and the release outside the window;
      // without it the finger could stay down after a drag off the edge.
      SDL_CaptureMouse(SDL_TRUE);
      engine_.input.QueuePress(p, finger);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // A mouse hovers; a finger only moves while it touches.
      if (!fingerDown_ && engine_.input.IsMobile()) break;
      // A hovering mouse holds no slot and reports as finger 0. While the button is down the
      // lookup finds its slot, because fingerDown_ is set only after one was taken and cleared
      // before it is freed.
      const int finger = fingerDown_ ? FindFinger(SDL_MOUSE_TOUCHID) : 0;
      engine_.input.QueueMove(glm::clamp(toDisplay(e.motion.x, e.motion.y), glm::vec2(0), displayMax),
                              finger);
      break;
    }
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // The press may have been refused on the bars or while paused away, so a release counts only
      // when fingerDown_ says one was accepted.
      if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) ReleaseFinger(toDisplay(e.button.x, e.button.y));
      break;
    // Touches come in window fractions; each finger gets the lowest free finger number.
    case SDL_FINGERDOWN: {
      const glm::vec2 p = touchToDisplay(e.tfinger.x, e.tfinger.y);
      if (!onDisplay(p)) break;
      const int finger = TakeFinger(e.tfinger.fingerId);
      if (finger >= 0) engine_.input.QueuePress(p, finger);
      break;
    }
    case SDL_FINGERMOTION: {
      // A touch that began on the bars, or when all slots were taken, has no slot, so its later
      // moves and its lift are ignored even if it slides onto the picture.
      const int finger = FindFinger(e.tfinger.fingerId);
      if (finger < 0) break;
      engine_.input.QueueMove(glm::clamp(touchToDisplay(e.tfinger.x, e.tfinger.y), glm::vec2(0), displayMax),
                              finger);
      break;
    }
    case SDL_FINGERUP: {
      const int finger = FindFinger(e.tfinger.fingerId);
      if (finger < 0) break;
      // The last position is queued before the release, so the finger lifts where it really ended.
      // The slot is freed last, and the next touch may then reuse the number.
      engine_.input.QueueMove(glm::clamp(touchToDisplay(e.tfinger.x, e.tfinger.y), glm::vec2(0), displayMax),
                              finger);
      engine_.input.QueueRelease(finger);
      fingers_[finger] = kNoFinger;
      break;
    }
    default:
      break;
  }
}

// Ends the mouse's press, for a real button release and for a pause alike. The flag and the
// capture are cleared before the slot lookup, so they end even if no slot is found.
void SdlPlatform::ReleaseFinger(glm::vec2 displayPoint) {
  const glm::vec2 displayMax(static_cast<float>(engine_.screen.DisplayWidth()),
                             static_cast<float>(engine_.screen.DisplayHeight()));
  fingerDown_ = false;
  SDL_CaptureMouse(SDL_FALSE);
  const int finger = FindFinger(SDL_MOUSE_TOUCHID);
  if (finger < 0) return;
  engine_.input.QueueMove(glm::clamp(displayPoint, glm::vec2(0), displayMax), finger);
  engine_.input.QueueRelease(finger);
  fingers_[finger] = kNoFinger;
}

// Claims a slot without looking whether this id already has one. With fingers 0 and 1 down,
// lifting 0 leaves 1 as it is, and the next touch becomes 0.
int SdlPlatform::TakeFinger(int64_t sdlFinger) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i] == kNoFinger) {
      fingers_[i] = sdlFinger;
      return i;
    }
  return -1;
}

int SdlPlatform::FindFinger(int64_t sdlFinger) const {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i] == sdlFinger) return i;
  return -1;
}

// Turns SDL's 0 to 1 touch fractions into whole window coordinates, so that touches go through the
// same mapping as the mouse: x = 0.5 in a 540 wide window becomes 270.
glm::ivec2 SdlPlatform::TouchToWindow(float x, float y) const {
  const glm::ivec2 win = WindowSize();
  return {static_cast<int>(x * static_cast<float>(win.x)), static_cast<int>(y * static_cast<float>(win.y))};
}

void SdlPlatform::SetPaused(bool paused) {
  // Minimising and going to the background can both report the same change; only a real change
  // reaches the input queue.
  if (paused == paused_) return;
  paused_ = paused;
  // Fingers held while the app goes away are lifted where they were.
  if (paused) {
    // The mouse goes first because ReleaseFinger also ends the capture and clears fingerDown_. It
    // frees the slot as well, so the loop below does not release that finger a second time.
    if (fingerDown_) ReleaseFinger(engine_.input.PointerPosition());
    for (int i = 0; i < kMaxFingers; ++i) {
      if (fingers_[i] == kNoFinger) continue;
      engine_.input.QueueRelease(i);
      fingers_[i] = kNoFinger;
    }
  }
  // Queued after the releases, so the lifts stand before the pause in the queue.
  engine_.input.QueueAppPause(paused);
}

void SdlPlatform::EndFrame() {
  if (!config_.offscreen) SDL_GL_SwapWindow(surface_->window);
}

}  // namespace engine
