// The phone display as the game sees it.
//
// The display resolution is the phone's own (--display, default 1080x1920). The screen
// resolution is what the game renders at: the display's own size by default, smaller in the
// "performance" graphics mode; the picture is always shown scaled to the whole display, and
// touches and the user interface work in display pixels whatever the screen resolution.
#pragma once

namespace engine {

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
