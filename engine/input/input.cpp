#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::QueuePress(glm::vec2 p, int finger) {
  queue_.push_back({Event::Press, p, finger});
}
void Input::QueueMove(glm::vec2 p, int finger) {
  queue_.push_back({Event::Move, p, finger});
}
void Input::QueueRelease(int finger) {
  queue_.push_back({Event::Release, {0, 0}, finger});
}

Touch* Input::FindTouch(int finger) {
  for (Touch& t : touches_)
    if (t.id == finger) return &t;
  return nullptr;
}

void Input::BeginFrame() {
  pressed_ = released_ = consumed_ = false;
  // Fingers that lifted last frame are gone now.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                 touches_.end());
  for (Touch& t : touches_) t.phase = Touch::Phase::Stationary;
  changed_.clear();
  // A press and a release queued in the same frame are spread over frames: only the first
  // change of each finger is applied, the rest waits.
  size_t used = 0;
  for (; used < queue_.size(); ++used) {
    const Event& e = queue_[used];
    Touch* t = FindTouch(e.finger);
    if (e.kind == Event::Move) {
      if (e.finger == 0) position_ = e.p;
      if (t && t->phase != Touch::Phase::Ended) {
        t->position = e.p;
        if (t->phase != Touch::Phase::Began) t->phase = Touch::Phase::Moved;
      }
      continue;
    }
    if (std::find(changed_.begin(), changed_.end(), e.finger) != changed_.end()) break;
    const bool down = t && t->phase != Touch::Phase::Ended;
    if (e.kind == Event::Press && !down) {
      changed_.push_back(e.finger);
      touches_.push_back(Touch{e.finger, e.p, Touch::Phase::Began});
      if (e.finger == 0) {
        position_ = e.p;
        pressed_ = held_ = true;
      }
    } else if (e.kind == Event::Release && down) {
      changed_.push_back(e.finger);
      t->phase = Touch::Phase::Ended;
      if (e.finger == 0) {
        held_ = false;
        released_ = true;
      }
    }
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace engine
