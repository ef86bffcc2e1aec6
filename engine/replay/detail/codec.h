// The byte codes inside a recording's lines: base-128 varints, zigzag for signed values, and
// base64 without padding to keep them on text lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/input.h"

namespace engine::detail {

// A line of inputs or frame times holds about this many bytes (600 characters of base64).
inline constexpr size_t kLineBytes = 450;
inline constexpr int64_t kPointUnits = static_cast<int64_t>(kPointLimit * kPointSteps);

// Input token kinds, the low four bits of a token's first byte (docs/replays.md).
enum Token : uint8_t {
  kPress = 0,
  kMove = 1,
  kMoveX = 2,
  kMoveY = 3,
  kRelease = 4,
  kPause = 5,
  kResume = 6,
  kFinger = 7,
  kRepeat = 8,
  kStoreWrite = 9,
};

// Settings keys go into text lines with '%', spaces and bytes outside printable ASCII as %XX.
std::string EscapeKey(const std::string& key);
std::optional<std::string> UnescapeKey(const std::string& text);
std::string Hex64(uint64_t v);

// FNV-1a, 64 bits, continued from h.
inline uint64_t Fnv1aBytes(const char* bytes, size_t size, uint64_t h) {
  for (size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(bytes[i]);
    h *= 1099511628211ull;
  }
  return h;
}

inline uint64_t Zigzag(int64_t v) {
  return v < 0 ? (static_cast<uint64_t>(-(v + 1)) << 1) | 1 : static_cast<uint64_t>(v) << 1;
}
inline int64_t Unzigzag(uint64_t z) {
  return (z & 1) ? -static_cast<int64_t>(z >> 1) - 1 : static_cast<int64_t>(z >> 1);
}

// Little-endian base 128, seven bits a byte, the high bit set on all but the last.
void PutVarint(std::string& out, uint64_t v);

// Appends the base64 of bytes (no padding) to out.
void AppendBase64(const std::string& bytes, std::string& out);
// False when text holds a character outside the alphabet or a dangling one.
bool FromBase64(const std::string& text, std::string& bytes);

// Reads a byte string front to back; every read fails, without moving, past the end.
class ByteReader {
 public:
  explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
  bool Byte(uint8_t& b);
  // A varint of at most 10 bytes whose value is at most max.
  bool Varint(uint64_t& v, uint64_t max = UINT64_MAX);
  bool Signed(int64_t& v, int64_t limit);  // zigzag varint within [-limit, limit]
  bool Bytes(size_t n, std::string& out);
  bool done() const { return pos_ >= bytes_.size(); }
  size_t pos() const { return pos_; }

 private:
  const std::string& bytes_;
  size_t pos_ = 0;
};

}  // namespace engine::detail
