/*
 * Keeps running sequences and delayed calls in lists and advances them from Update. A started
 * sequence runs at once to its first wait; later passes test that wait against the clock and
 * resume it. Stopping or cancelling only marks an entry, because the request may come from the
 * very code that entry is running. Marked entries, and those whose owner is gone, are removed at
 * the end of a pass.
 */
#include "engine/sequence/runners.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace engine::detail {

SequenceRunner::~SequenceRunner() {
  for (auto& e : entries_)
    if (e->h) e->h.destroy();
}

int SequenceRunner::Start(Behaviour& owner, Sequence seq) {
  auto e = std::make_unique<Entry>();
  // The entry now owns the coroutine frame, so seq's destructor no longer destroys it.
  e->h = seq.Release();
  e->owner = Ref<Behaviour>(owner);
  e->key = &owner;
  e->id = nextId_++;
  Entry& ref = *e;
  entries_.push_back(std::move(e));
  Resume(ref);  // runs at once up to its first wait
  return ref.id;
}

void SequenceRunner::Stop(int id) {
  for (auto& e : entries_)
    if (e->id == id) e->stopped = true;
}

void SequenceRunner::StopAll(const Behaviour& owner) {
  for (auto& e : entries_)
    if (e->key == &owner) e->stopped = true;
}

int SequenceRunner::Count(const Behaviour& owner) const {
  int n = 0;
  for (auto& e : entries_)
    if (e->key == &owner && !e->stopped && e->owner) ++n;
  return n;
}

// A Wait(0.5f) asked at clock 1.0 is ready from 1.5; the small tolerance absorbs rounding in
// summed frame times. A NextFrame asked in frame 10 is ready from frame 11.
bool SequenceRunner::Ready(const Entry& e, Phase phase) const {
  const WaitState& w = e.h.promise().wait;
  switch (w.kind) {
    case WaitState::Scaled:
      return phase == Phase::Frame && time_.Now() >= w.until - 1e-9;
    case WaitState::Real:
      return phase == Phase::Frame && time_.RealNow() >= w.until - 1e-9;
    case WaitState::Frame:
      return phase == Phase::Frame && time_.Frame() > w.frame;
    case WaitState::FrameEnd:
      return phase == Phase::FrameEnd;
    case WaitState::Load:
      return phase == Phase::Frame && (!w.load || w.load->done);
    case WaitState::None:
      return true;
  }
  return false;
}

void SequenceRunner::Resume(Entry& e) {
  if (e.stopped || !e.owner || e.h.done()) return;
  auto& p = e.h.promise();
  // await_transform computes deadlines from these copies, so they must be fresh before the
  // coroutine runs on.
  p.scaledNow = time_.Now();
  p.realNow = time_.RealNow();
  p.frame = time_.Frame();
  p.wait = {};
  ++depth_;
  e.h.resume();
  --depth_;
  if (e.h.done()) e.stopped = true;
}

void SequenceRunner::Update(Phase phase) {
  // Sequences started during this pass wait for the next one.
  const size_t n = entries_.size();
  // Indexing survives a push_back by Start during the loop, which would invalidate iterators.
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || !e.owner) continue;
    if (Ready(e, phase)) Resume(e);
  }
  Sweep();
}

void SequenceRunner::Sweep() {
  // A sequence is still running further up the stack, and destroying its frame now would be
  // undefined behaviour.
  if (depth_ > 0) return;
  auto dead = [](const std::unique_ptr<Entry>& e) { return e->stopped || !e->owner; };
  for (auto& e : entries_)
    if (dead(e) && e->h) {
      // Entry has no destructor that frees the handle, so the frame must go before the entry is
      // erased.
      e->h.destroy();
      e->h = nullptr;
    }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

void InvokeRunner::Schedule(Behaviour& owner, std::function<void()> fn, float delay, float period) {
  auto e = std::make_unique<Entry>();
  e->owner = Ref<Behaviour>(owner);
  e->key = &owner;
  e->fn = std::move(fn);
  e->due = time_.Now() + delay;
  e->period = period;
  entries_.push_back(std::move(e));
}

void InvokeRunner::CancelAll(const Behaviour& owner) {
  for (auto& e : entries_)
    if (e->key == &owner) e->cancelled = true;
}

bool InvokeRunner::Has(const Behaviour& owner) const {
  for (auto& e : entries_)
    if (e->key == &owner && !e->cancelled && e->owner) return true;
  return false;
}

void InvokeRunner::Update() {
  const double now = time_.Now();
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.cancelled || !e.owner || now < e.due - 1e-9) continue;
    if (e.period >= 0) {
      // Moves one period per call, so missed calls are made up one per Update: due 1.0, period 0.5
      // and now 2.2 gives calls in this pass and the next two. The minimum step keeps due
      // advancing when the period is 0.
      e.due += std::max(e.period, 1e-4f);
    } else {
      // Marked before the call, so Has no longer counts a single call while it runs.
      e.cancelled = true;
    }
    // Called in place, not copied (a copy allocates): entries are held by pointer, so scheduling
    // more during the call moves none, and none is erased before the sweep below.
    e.fn();
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const std::unique_ptr<Entry>& e) { return e->cancelled || !e->owner; }),
                 entries_.end());
}

}  // namespace engine::detail
