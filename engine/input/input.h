// The pointer (mouse or first touch) and touches for this frame, fed by the platform or scripts.
// Screen coordinates are display pixels, origin top left, y down. Fingers are numbered by whoever
// feeds them; finger 0 is the pointer (the mouse, the first finger, script taps).
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

struct Touch {
  int id = 0;  // the finger number it was fed with
  glm::vec2 position{0, 0};
  // Began for the whole frame it went down in, at the press's point (moves that arrive in that
  // frame wait for the next), Ended for the frame it lifted in; gone the frame after.
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// One input as it enters the engine: what a recording keeps and a replay feeds back.
// Points enter in steps of 1/16 display pixel, within +-2^20 pixels: finer than any touch screen
// reports, and a recording keeps them exactly as small whole numbers.
inline constexpr float kPointSteps = 16.f;
inline constexpr float kPointLimit = 1048576.f;
glm::vec2 QuantizePoint(glm::vec2 p);

struct InputEvent {
  enum class Kind : uint8_t { Press, Move, Release, AppPause, AppResume };
  Kind kind = Kind::Press;
  glm::vec2 p{0, 0};  // press and move: display pixels; unused otherwise
  int finger = 0;     // press, move and release
  bool operator==(const InputEvent&) const = default;
};

class Input {
 public:
  // Pointer state of the current frame.
  bool PointerPressed() const { return pressed_ && !consumed_; }    // went down this frame
  bool PointerHeld() const { return held_ && !consumed_; }          // is down
  bool PointerReleased() const { return released_ && !consumed_; }  // went up this frame
  glm::vec2 PointerPosition() const { return position_; }
  // Fingers down this frame (and those that lifted in it), in the order they went down.
  const std::vector<Touch>& touches() const { return consumed_ ? kNoTouches : touches_; }
  int TouchCount() const { return static_cast<int>(touches().size()); }

  // Hides this frame's presses, releases and touches from everyone who reads them afterwards
  // (a full-screen overlay took them); the next frame shows the real state again.
  void Consume() { consumed_ = true; }
  bool Consumed() const { return consumed_; }

  // True on phones and with --touch: the pointer is a finger.
  bool IsMobile() const { return mobile_; }
  void SetMobile(bool m) { mobile_ = m; }

  // Feeding, by the platform's event pump, the automation runner or the built-in player, before
  // the frame runs; points are rounded with QuantizePoint. A move of finger 0 while it is up is a hovering
  // mouse: it moves the pointer only. App pause and resume notices reach the behaviours in frame step 1.
  void QueuePress(glm::vec2 p, int finger = 0);
  void QueueMove(glm::vec2 p, int finger = 0);
  void QueueRelease(int finger = 0);
  void QueueAppPause(bool paused);
  // Turns the queued events into this frame's state (frame step 1). Each finger goes down or up
  // at most once a frame: from a second change of any finger on, the events wait for later frames.
  void BeginFrame();
  // Everything that entered for this frame, in order (moves of a finger in a row are merged into
  // the last, which has the same effect); valid from BeginFrame to the next one.
  const std::vector<InputEvent>& FrameEvents() const { return frameEvents_; }

  // A replay: every Queue call is ignored (the window's mouse, the built-in player) and only
  // Inject feeds the engine.
  void SetReplaying(bool on) { replaying_ = on; }
  bool Replaying() const { return replaying_; }
  void Inject(const InputEvent& e) { Enter(e); }

 private:
  using Event = InputEvent;
  void Queue(const InputEvent& e) {
    if (!replaying_) Enter(e);
  }
  void Enter(const InputEvent& e);
  Touch* FindTouch(int finger);
  std::vector<Event> queue_;
  std::vector<InputEvent> entered_, frameEvents_;
  bool replaying_ = false;
  std::vector<int> changed_;  // fingers that went down or up this frame
  static inline const std::vector<Touch> kNoTouches{};
  bool pressed_ = false, held_ = false, released_ = false, mobile_ = false, consumed_ = false;
  glm::vec2 position_{0, 0};
  std::vector<Touch> touches_;
};

}  // namespace engine
