/*
 * Queues samples in a ring, with head_ at the oldest and the write position derived from head_
 * plus size_. Push ends priming once enough is held, and a Pop that runs short starts it again.
 */
#include "engine/audio/detail/sample_fifo.h"

#include <algorithm>
#include <cassert>

namespace engine::detail {

// A prime level above the capacity could never be reached and would leave the output silent, hence
// the clamp.
SampleFifo::SampleFifo(int capacity, int primeLevel)
    : ring_(static_cast<size_t>(capacity), 0.f),
      primeLevel_(static_cast<size_t>(std::clamp(primeLevel, 0, capacity))) {
  assert(capacity > 0 && "SampleFifo: the capacity must be positive");
}

void SampleFifo::Push(const float* samples, int count) {
  const size_t cap = ring_.size();
  size_t n = static_cast<size_t>(std::max(count, 0));
  if (n > cap) {
    samples += n - cap;
    n = cap;
  }
  // Running ahead of the device: drop the oldest so the delay stays bounded.
  if (size_ + n > cap) {
    // With capacity 8, 6 held and 5 arriving, 3 are dropped, leaving 3 + 5 = 8.
    const size_t drop = size_ + n - cap;
    head_ = (head_ + drop) % cap;
    size_ -= drop;
  }
  size_t tail = (head_ + size_) % cap;
  for (size_t i = 0; i < n; ++i) {
    ring_[tail] = samples[i];
    tail = tail + 1 == cap ? 0 : tail + 1;
  }
  size_ += n;
  if (priming_ && size_ >= primeLevel_) priming_ = false;
}

void SampleFifo::Pop(float* out, int count) {
  const size_t want = static_cast<size_t>(std::max(count, 0));
  size_t given = 0;
  if (!priming_) {
    const size_t cap = ring_.size();
    given = std::min(want, size_);
    for (size_t i = 0; i < given; ++i) {
      out[i] = ring_[head_];
      head_ = head_ + 1 == cap ? 0 : head_ + 1;
    }
    size_ -= given;
    // Taking exactly what is held does not count as running dry.
    if (given < want) priming_ = true;
  }
  std::fill(out + given, out + want, 0.f);
}

}  // namespace engine::detail
