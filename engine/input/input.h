// The pointer (mouse or first touch) and touches for this frame, fed by the platform or scripts.
// Screen coordinates are display pixels, origin top left, y down.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct Touch {
  int id = 0;
  glm::vec2 position{0, 0};
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class Input {
 public:
  // Pointer state of the current frame.
  bool PointerPressed() const { return pressed_ && !consumed_; }   // went down this frame
  bool PointerHeld() const { return held_ && !consumed_; }         // is down
  bool PointerReleased() const { return released_ && !consumed_; } // went up this frame
  glm::vec2 PointerPosition() const { return position_; }
  const std::vector<Touch>& touches() const { return consumed_ ? kNoTouches : touches_; }
  int TouchCount() const { return static_cast<int>(touches().size()); }

  // Hides this frame's presses, releases and touches from everyone who reads them afterwards
  // (a full-screen overlay took them); the next frame shows the real state again.
  void Consume() { consumed_ = true; }
  bool Consumed() const { return consumed_; }

  // True on phones and with --touch: the pointer is a finger.
  bool IsMobile() const { return mobile_; }
  void SetMobile(bool m) { mobile_ = m; }

  // Feeding, by the platform's event pump or the automation runner, before the frame runs.
  void QueuePress(glm::vec2 p);
  void QueueMove(glm::vec2 p);
  void QueueRelease();
  // Turns the queued events into this frame's state (frame step 1).
  void BeginFrame();

 private:
  struct Event {
    enum Kind { Press, Move, Release } kind;
    glm::vec2 p;
  };
  std::vector<Event> queue_;
  static inline const std::vector<Touch> kNoTouches{};
  bool pressed_ = false, held_ = false, released_ = false, mobile_ = false, consumed_ = false;
  glm::vec2 position_{0, 0};
  std::vector<Touch> touches_;
};

}  // namespace engine
