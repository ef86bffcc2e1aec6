// WAV output: header fields and 16-bit sample values.
#include "engine/audio/wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Reads a little-endian number from its highest byte down. The rate 22050 is stored as 0x22 0x56:
// v becomes 0x56, then 0x5600 | 0x22 = 0x5622. Bounds aren't checked, so the caller has to know
// the buffer is long enough.
uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<size_t>(i)];
  return v;
}

std::vector<unsigned char> ReadAll(const std::string& path) {
  // Binary mode keeps the bytes as they are on platforms that translate line ends.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Wav, WritesA16BitMonoPcmFile) {
  const std::string path = std::string(MOXEL_BINARY_DIR) + "/wav_test.wav";
  AudioClip clip("test", {0.f, 1.f, -1.f, 0.5f, 2.f, -3.f, -0.25f}, 22050);
  std::string error;
  ASSERT_TRUE(WriteWav(clip, path, &error)) << error;
  const auto b = ReadAll(path);
  // Seven samples of two bytes follow a 44-byte header. This is an ASSERT because the reads below
  // index into the buffer.
  ASSERT_EQ(b.size(), 44u + 14u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes, its own tag and size field: 58 - 8 = 50.
  EXPECT_EQ(Le(b, 4, 4), 36u + 14u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Le(b, 16, 4), 16u);     // fmt size
  EXPECT_EQ(Le(b, 20, 2), 1u);      // PCM
  EXPECT_EQ(Le(b, 22, 2), 1u);      // channels
  EXPECT_EQ(Le(b, 24, 4), 22050u);  // rate
  EXPECT_EQ(Le(b, 28, 4), 44100u);  // bytes a second
  EXPECT_EQ(Le(b, 32, 2), 2u);      // block align
  EXPECT_EQ(Le(b, 34, 2), 16u);     // bits
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(Le(b, 40, 4), 14u);
  std::vector<int> samples;
  // The cast brings back the sign: 0xE000 reads as 57344 and becomes -8192.
  for (size_t i = 44; i < b.size(); i += 2) samples.push_back(static_cast<int16_t>(Le(b, i, 2)));
  // Samples are clamped to -1..1, scaled by 32767 and rounded: 0.5 gives 16383.5, so 16384, and 2
  // and -3 end at the limits.
  EXPECT_EQ(samples, (std::vector<int>{0, 32767, -32767, 16384, 32767, -32767, -8192}));
  std::remove(path.c_str());
}

TEST(Wav, ReportsAPathThatCannotBeWritten) {
  std::string error;
  EXPECT_FALSE(WriteWav(AudioClip("x", {0.f}, 44100), "/nonexistent-dir/x.wav", &error));
  // The message must name the path, so that a user can tell which file failed.
  EXPECT_NE(error.find("/nonexistent-dir/x.wav"), std::string::npos);
}

}  // namespace
}  // namespace engine
