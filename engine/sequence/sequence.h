// Timed sequences: C++20 coroutines owned by a behaviour.
//
//   Sequence Blink() {
//     co_await Wait(0.2f);        // scaled seconds (stands still while the clock speed is 0)
//     co_await WaitReal(1.f);     // real seconds
//     co_await NextFrame();
//     co_await EndOfFrame();      // after this frame has rendered
//     co_await load;              // a std::shared_ptr<AsyncLoad> from LoadSceneAsync
//   }
//   StartSequence(Blink());
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/scene.h"
#include "engine/sequence/coroutine_compat.h"

namespace engine {

// Constructors, not aggregates: clang 14 (the browser build's) has no Wait(seconds) for an
// aggregate.
struct Wait {
  constexpr explicit Wait(float s) : seconds(s) {}
  float seconds;
};
struct WaitReal {
  constexpr explicit WaitReal(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};

namespace detail {
struct WaitState {
  enum Kind { None, Scaled, Real, Frame, FrameEnd, Load } kind = None;
  double until = 0;   // Scaled / Real: the clock value to reach
  int64_t frame = 0;  // Frame / FrameEnd: the frame it was asked in
  std::shared_ptr<AsyncLoad> load;
};
}  // namespace detail

class Sequence {
 public:
  struct promise_type {
    detail::WaitState wait;
    double scaledNow = 0, realNow = 0;
    int64_t frame = 0;
    Sequence get_return_object() {
      return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    coro::suspend_always await_transform(Wait w) {
      wait = {detail::WaitState::Scaled, scaledNow + w.seconds, frame, nullptr};
      return {};
    }
    coro::suspend_always await_transform(WaitReal w) {
      wait = {detail::WaitState::Real, realNow + w.seconds, frame, nullptr};
      return {};
    }
    coro::suspend_always await_transform(NextFrame) {
      wait = {detail::WaitState::Frame, 0, frame, nullptr};
      return {};
    }
    coro::suspend_always await_transform(EndOfFrame) {
      wait = {detail::WaitState::FrameEnd, 0, frame, nullptr};
      return {};
    }
    coro::suspend_always await_transform(std::shared_ptr<AsyncLoad> load) {
      wait = {detail::WaitState::Load, 0, frame, std::move(load)};
      return {};
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  explicit Sequence(Handle h) : h_(h) {}
  Handle h_;
};

}  // namespace engine
