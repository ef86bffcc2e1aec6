#include "engine/audio/detail/output_tap.h"

#include <algorithm>
#include <cassert>

namespace engine::detail {

OutputTap::OutputTap(int capacity) : ring_(static_cast<size_t>(capacity), 0.f) {
  assert(capacity > 0 && "OutputTap: the capacity must be positive");
}

void OutputTap::Push(const float* samples, int count) {
  const size_t cap = ring_.size();
  size_t n = static_cast<size_t>(std::max(count, 0));
  // Only the newest samples fit.
  if (n > cap) {
    samples += n - cap;
    n = cap;
  }
  for (size_t i = 0; i < n; ++i) {
    ring_[next_] = samples[i];
    next_ = next_ + 1 == cap ? 0 : next_ + 1;
  }
  filled_ = std::min(cap, filled_ + n);
}

void OutputTap::Read(std::vector<float>& out, int count) const {
  const size_t want = static_cast<size_t>(std::max(count, 0));
  out.assign(want, 0.f);
  const size_t cap = ring_.size();
  const size_t have = std::min(want, filled_);
  // The newest `have` samples end just before next_; they go at the end of out.
  size_t from = (next_ + cap - have) % cap;
  for (size_t i = want - have; i < want; ++i) {
    out[i] = ring_[from];
    from = from + 1 == cap ? 0 : from + 1;
  }
}

}  // namespace engine::detail
