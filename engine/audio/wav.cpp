/*
 * Builds the complete file in memory, a 44-byte header and then the samples, and writes it with
 * one call. The Put helpers append to the same buffer, so the order of the calls is the file
 * layout.
 */
#include "engine/audio/wav.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {
// WAV fields are little-endian whatever the machine.
void Put16(std::vector<unsigned char>& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<unsigned char>& b, const char* tag) {
  // Copies exactly four characters and no terminator, so tag must have at least four.
  b.insert(b.end(), tag, tag + 4);
}
}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path, std::string* error) {
  const std::vector<int16_t>& pcm = clip.pcm();
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
  std::vector<unsigned char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // The size leaves out the first 8 bytes, the tag and this field: 100 samples give 36 + 200 =
  // 236.
  Put32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);  // fmt chunk size
  Put16(bytes, 1);   // PCM
  Put16(bytes, 1);   // mono
  Put32(bytes, rate);
  Put32(bytes, rate * 2);  // bytes per second
  Put16(bytes, 2);         // bytes per frame
  Put16(bytes, 16);        // bits per sample
  PutTag(bytes, "data");
  Put32(bytes, dataBytes);
  // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
  for (int16_t v : pcm) Put16(bytes, static_cast<uint16_t>(v));

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose flushes buffered data, so a full disk may show up only here. It runs even after a short
  // write, to release the handle.
  const bool closed = std::fclose(f) == 0;
  if (!wrote || !closed) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
