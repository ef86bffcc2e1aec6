// The window (or offscreen context), GL context and events, over SDL2. A portrait window shows
// the emulated phone display scaled to fit the desktop with bars; the left mouse button is the
// finger, in display pixels, and touches are fingers; minimising pauses the app and closing quits.
// PollEvents() pumps the events (frame step 1) and EndFrame() presents the frame.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/system.h"
#include "engine/render/render_surface.h"

union SDL_Event;

namespace engine {

class Engine;

struct SdlPlatformConfig {
  // No window: a hidden context on SDL's "offscreen" driver (unless SDL_VIDEODRIVER says
  // otherwise), for screenshots of headless runs; frames stay in the renderer's framebuffer.
  bool offscreen = false;
  std::string title = "Moxel";
  // The largest share of the usable desktop the window may cover on each side.
  float desktopShare = 0.9f;
  bool vsync = true;
};

class SdlPlatform : public System {
 public:
  // Null (and the reason in error) when SDL video or a GLES 2.0 context cannot be had.
  static std::unique_ptr<SdlPlatform> Create(Engine& engine, const SdlPlatformConfig& config = {},
                                             std::string* error = nullptr);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // For RenderSystem(engine, RenderBackend::Gles2, platform.surface()): keeps the context alive.
  std::shared_ptr<RenderSurface> surface() const;
  bool offscreen() const { return config_.offscreen; }
  // The window's size in window coordinates (what mouse events use).
  glm::ivec2 WindowSize() const;
  // A window point to display pixels; points on the bars land outside the display.
  glm::vec2 WindowToDisplayPoint(glm::vec2 windowPoint) const;
  // True while the window is minimised (or the phone app is in the background).
  bool paused() const { return paused_; }

  void PollEvents() override;
  void EndFrame() override;

 private:
  class Surface;
  SdlPlatform(Engine& engine, SdlPlatformConfig config, std::shared_ptr<Surface> surface);
  void Handle(const SDL_Event& event);
  void SetPaused(bool paused);
  void ReleaseFinger(glm::vec2 displayPoint);
  // Finger numbers for SDL's finger ids (the mouse is SDL_MOUSE_TOUCHID): the lowest free one,
  // -1 when all are taken; FindFinger: -1 when that finger is not down.
  int TakeFinger(int64_t sdlFinger);
  int FindFinger(int64_t sdlFinger) const;
  glm::ivec2 TouchToWindow(float x, float y) const;

  Engine& engine_;
  SdlPlatformConfig config_;
  std::shared_ptr<Surface> surface_;
  bool paused_ = false;
  bool fingerDown_ = false;  // the mouse button is down
  static constexpr int kMaxFingers = 10;
  static constexpr int64_t kNoFinger = INT64_MIN;
  int64_t fingers_[kMaxFingers] = {kNoFinger, kNoFinger, kNoFinger, kNoFinger, kNoFinger,
                                   kNoFinger, kNoFinger, kNoFinger, kNoFinger, kNoFinger};
};

}  // namespace engine
