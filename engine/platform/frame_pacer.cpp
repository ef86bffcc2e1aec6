#include "engine/platform/frame_pacer.h"

#include <algorithm>
#include <cassert>
#include <thread>

namespace engine {

FramePacer::FramePacer(double fps)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))) {
  assert(fps > 0 && "the frame rate must be positive");
}

float FramePacer::Wait(float maxDelta) {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    next_ = now + period_;
    return std::chrono::duration<float>(period_).count();
  }
  if (now < next_) {
    std::this_thread::sleep_for(next_ - now);
    now = Clock::now();
  }
  // Deadlines advance by whole periods so the rate holds on average; after a stall longer than
  // a frame the schedule restarts from now instead of rushing to catch up.
  next_ += period_;
  if (next_ < now) next_ = now + period_;
  const float delta = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return std::min(delta, maxDelta);
}

}  // namespace engine
