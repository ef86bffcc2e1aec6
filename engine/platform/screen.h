// The phone display as the game sees it.
//
// The display resolution is the phone's own (--display, default 1080x1920). The screen
// resolution is what the game renders at: the display's own size by default, smaller in the
// "performance" graphics mode; the picture is always shown scaled to the whole display, and
// touches and the user interface work in display pixels whatever the screen resolution.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where the display's picture sits inside a window: the largest rectangle of the display's
// shape, centred, with bars on the two other sides. In window pixels.
struct DisplayRect {
  float x = 0, y = 0, width = 0, height = 0;
};

inline DisplayRect FitDisplay(float displayWidth, float displayHeight, float windowWidth,
                              float windowHeight) {
  if (displayWidth <= 0 || displayHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
  const float scaleX = windowWidth / displayWidth, scaleY = windowHeight / displayHeight;
  const float scale = scaleX < scaleY ? scaleX : scaleY;
  const float w = displayWidth * scale, h = displayHeight * scale;
  return {(windowWidth - w) * 0.5f, (windowHeight - h) * 0.5f, w, h};
}

// A window point (origin top left) to display pixels through the fitted rectangle; points on
// the bars land outside 0..display size.
inline glm::vec2 WindowToDisplay(glm::vec2 windowPoint, const DisplayRect& fit, float displayWidth,
                                 float displayHeight) {
  if (fit.width <= 0 || fit.height <= 0) return {0, 0};
  return {(windowPoint.x - fit.x) * displayWidth / fit.width,
          (windowPoint.y - fit.y) * displayHeight / fit.height};
}

class Screen {
 public:
  Screen(int displayWidth = 1080, int displayHeight = 1920)
      : displayW_(displayWidth), displayH_(displayHeight), width_(displayWidth), height_(displayHeight) {}

  // The display's current resolution, in pixels.
  int DisplayWidth() const { return displayW_; }
  int DisplayHeight() const { return displayH_; }
  // The game window's size: the render resolution, in pixels.
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool FullScreen() const { return fullScreen_; }
  // Sizes of 0 or below keep the current resolution (a shape without a known reduced size).
  void SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
  }

 private:
  int displayW_, displayH_;
  int width_, height_;
  bool fullScreen_ = true;
};

}  // namespace engine
