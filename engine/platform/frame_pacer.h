// Caps a windowed frame loop at a frame rate (60 on phones and desktops) and measures the real
// time between frames. Call Wait() once per frame, before running it.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
 public:
  // fps: frames per second, typically 60.
  explicit FramePacer(double fps = 60.0);

  // Sleeps until the next frame is due and returns the real seconds since the previous call
  // (the frame period on the first call), capped at maxDelta so a stall does not leap the game.
  float Wait(float maxDelta = 0.1f);

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_;
  Clock::time_point next_{};
  Clock::time_point last_{};
  bool started_ = false;
};

}  // namespace engine
