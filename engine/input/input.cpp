#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

using Kind = InputEvent::Kind;

glm::vec2 QuantizePoint(glm::vec2 p) {
  auto q = [](float v) {
    if (!(v == v)) return 0.f;  // NaN
    return std::round(std::clamp(v, -kPointLimit, kPointLimit) * kPointSteps) / kPointSteps;
  };
  return {q(p.x), q(p.y)};
}

void Input::QueuePress(glm::vec2 p, int finger) {
  Queue({Kind::Press, p, finger});
}
void Input::QueueMove(glm::vec2 p, int finger) {
  Queue({Kind::Move, p, finger});
}
void Input::QueueRelease(int finger) {
  Queue({Kind::Release, {0, 0}, finger});
}
void Input::QueueAppPause(bool paused) {
  Queue({paused ? Kind::AppPause : Kind::AppResume, {0, 0}, 0});
}

void Input::Enter(const InputEvent& entered) {
  InputEvent e = entered;
  e.p = QuantizePoint(e.p);
  // A finger's moves in a row are applied together in one BeginFrame: only the last one counts.
  if (e.kind == Kind::Move && !entered_.empty() && entered_.back().kind == Kind::Move &&
      entered_.back().finger == e.finger)
    entered_.back() = e;
  else
    entered_.push_back(e);
  if (e.kind == Kind::Press || e.kind == Kind::Move || e.kind == Kind::Release) queue_.push_back(e);
}

Touch* Input::FindTouch(int finger) {
  for (Touch& t : touches_)
    if (t.id == finger) return &t;
  return nullptr;
}

void Input::BeginFrame() {
  frameEvents_.swap(entered_);
  entered_.clear();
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
    if (e.kind == Kind::Move) {
      // A press shows at its own point for its whole frame (a swipe's first move often arrives
      // with the press): the finger's moves wait for the next frame.
      if (t && t->phase == Touch::Phase::Began) break;
      if (e.finger == 0) position_ = e.p;
      if (t && t->phase != Touch::Phase::Ended) {
        t->position = e.p;
        t->phase = Touch::Phase::Moved;
      }
      continue;
    }
    if (std::find(changed_.begin(), changed_.end(), e.finger) != changed_.end()) break;
    const bool down = t && t->phase != Touch::Phase::Ended;
    if (e.kind == Kind::Press && !down) {
      changed_.push_back(e.finger);
      touches_.push_back(Touch{e.finger, e.p, Touch::Phase::Began});
      if (e.finger == 0) {
        position_ = e.p;
        pressed_ = held_ = true;
      }
    } else if (e.kind == Kind::Release && down) {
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
