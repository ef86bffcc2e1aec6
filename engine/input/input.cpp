#include "engine/input/input.h"

namespace engine {

void Input::QueuePress(glm::vec2 p) { queue_.push_back({Event::Press, p}); }
void Input::QueueMove(glm::vec2 p) { queue_.push_back({Event::Move, p}); }
void Input::QueueRelease() { queue_.push_back({Event::Release, position_}); }

void Input::BeginFrame() {
  pressed_ = released_ = consumed_ = false;
  // A finger that lifted last frame is gone now.
  if (!touches_.empty() && touches_[0].phase == Touch::Phase::Ended) touches_.clear();
  if (!touches_.empty()) touches_[0].phase = Touch::Phase::Stationary;
  // A press and a release queued in the same frame are spread over frames: only the first
  // transition of this frame is applied, the rest waits.
  size_t used = 0;
  for (; used < queue_.size(); ++used) {
    const Event& e = queue_[used];
    if (e.kind == Event::Move) {
      position_ = e.p;
      if (!touches_.empty()) touches_[0].position = e.p, touches_[0].phase = Touch::Phase::Moved;
      continue;
    }
    if (pressed_ || released_) break;
    if (e.kind == Event::Press && !held_) {
      position_ = e.p;
      pressed_ = held_ = true;
      touches_.assign(1, Touch{0, e.p, Touch::Phase::Began});
    } else if (e.kind == Event::Release && held_) {
      held_ = false;
      released_ = true;
      if (!touches_.empty()) touches_[0].phase = Touch::Phase::Ended;
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(used));
}

}  // namespace engine
