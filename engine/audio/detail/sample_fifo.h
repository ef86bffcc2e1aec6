// A jitter buffer between the game thread (which renders a frame's worth of sound at a time) and
// the device callback (which takes fixed blocks). Not locked by itself: its owner guards it.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::detail {

class SampleFifo {
 public:
  // capacity: samples held at most (the oldest are dropped beyond it); primeLevel: samples
  // gathered before output starts, and again after every underrun.
  SampleFifo(int capacity, int primeLevel);

  void Push(const float* samples, int count);
  // Fills out with count samples; silence while priming, and after the buffer runs dry.
  void Pop(float* out, int count);
  int Size() const { return static_cast<int>(size_); }
  bool Priming() const { return priming_; }

 private:
  std::vector<float> ring_;
  size_t head_ = 0;  // oldest sample
  size_t size_ = 0;
  size_t primeLevel_;
  bool priming_ = true;
};

}  // namespace engine::detail
