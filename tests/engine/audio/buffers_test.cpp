// The two sample rings: the output tap and the device's jitter buffer.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/audio/detail/output_tap.h"
#include "engine/audio/detail/sample_fifo.h"

namespace engine::detail {
namespace {

// Consecutive values make a lost, repeated or misplaced sample show up in a comparison.
std::vector<float> Count(int from, int n) {
  std::vector<float> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), static_cast<float>(from));
  return v;
}

TEST(OutputTap, KeepsTheNewestSamplesInOrderAcrossTheWrap) {
  OutputTap tap(8);
  std::vector<float> out;
  tap.Read(out, 4);
  EXPECT_EQ(out, std::vector<float>(4, 0.f));
  auto a = Count(1, 5);
  tap.Push(a.data(), 5);
  // Seven are asked for and five were pushed, so two zeros come first and the newest sample stays
  // last.
  tap.Read(out, 7);
  EXPECT_EQ(out, (std::vector<float>{0, 0, 1, 2, 3, 4, 5}));
  auto b = Count(6, 6);  // wraps the ring
  // 5 + 6 = 11 samples in a ring of 8: 1 to 3 are overwritten and 4 to 11 remain.
  tap.Push(b.data(), 6);
  tap.Read(out, 8);
  EXPECT_EQ(out, Count(4, 8));
  tap.Read(out, 10);  // more than it keeps: zeros in front
  EXPECT_EQ(out, (std::vector<float>{0, 0, 4, 5, 6, 7, 8, 9, 10, 11}));
  auto c = Count(100, 20);  // more than the capacity in one push
  tap.Push(c.data(), 20);
  tap.Read(out, 3);
  EXPECT_EQ(out, (std::vector<float>{117, 118, 119}));
  tap.Read(out, 0);
  EXPECT_TRUE(out.empty());
}

TEST(SampleFifo, WaitsForThePrimeLevelThenPlaysInOrder) {
  // Capacity 16, prime level 6: four samples are too few to start, eight are enough.
  SampleFifo fifo(16, 6);
  // The -1 filling shows that Pop really writes silence and does not leave the buffer untouched.
  std::vector<float> out(4, -1.f);
  auto a = Count(1, 4);
  fifo.Push(a.data(), 4);
  fifo.Pop(out.data(), 4);
  EXPECT_EQ(out, std::vector<float>(4, 0.f));  // still priming, nothing taken
  EXPECT_EQ(fifo.Size(), 4);
  auto b = Count(5, 4);
  fifo.Push(b.data(), 4);
  fifo.Pop(out.data(), 4);
  EXPECT_EQ(out, Count(1, 4));
  // Four samples are below the prime level, yet they play: the level holds back the start, not
  // playback under way.
  fifo.Pop(out.data(), 4);
  EXPECT_EQ(out, Count(5, 4));
}

TEST(SampleFifo, UnderrunFillsSilenceAndPrimesAgain) {
  SampleFifo fifo(16, 4);
  auto a = Count(1, 6);
  fifo.Push(a.data(), 6);
  std::vector<float> out(8, -1.f);
  // Eight are wanted and six are held. Running dry is what sends the buffer back to priming.
  fifo.Pop(out.data(), 8);
  EXPECT_EQ(out, (std::vector<float>{1, 2, 3, 4, 5, 6, 0, 0}));
  EXPECT_TRUE(fifo.Priming());
  auto b = Count(7, 2);
  fifo.Push(b.data(), 2);
  fifo.Pop(out.data(), 2);
  EXPECT_EQ(out[0], 0.f);  // below the prime level again
  // The Pop above took nothing, so 2 + 2 reaches the prime level of 4.
  fifo.Push(b.data(), 2);
  EXPECT_FALSE(fifo.Priming());
}

TEST(SampleFifo, RunningAheadDropsTheOldest) {
  SampleFifo fifo(8, 2);
  auto a = Count(1, 6);
  fifo.Push(a.data(), 6);
  auto b = Count(7, 5);
  // 6 + 5 is three over the capacity, so 1 to 3 go and 4 to 11 stay.
  fifo.Push(b.data(), 5);
  EXPECT_EQ(fifo.Size(), 8);
  std::vector<float> out(8);
  fifo.Pop(out.data(), 8);
  EXPECT_EQ(out, Count(4, 8));
  auto c = Count(50, 12);  // larger than the whole buffer
  // Of 50 to 61 the last eight, 54 to 61, are kept.
  fifo.Push(c.data(), 12);
  fifo.Pop(out.data(), 8);
  EXPECT_EQ(out, Count(54, 8));
}

}  // namespace
}  // namespace engine::detail
