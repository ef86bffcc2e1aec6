// The most recent output samples, kept in a ring for GetOutputData.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::detail {

class OutputTap {
 public:
  // capacity: samples kept (typically 16384, a third of a second at 44.1 kHz).
  explicit OutputTap(int capacity);

  void Push(const float* samples, int count);
  // out becomes the last count samples, oldest first; zeros where nothing was pushed yet.
  void Read(std::vector<float>& out, int count) const;

 private:
  std::vector<float> ring_;
  size_t next_ = 0;    // where the next sample goes
  size_t filled_ = 0;  // samples held, up to the capacity
};

}  // namespace engine::detail
