/*
 * Turns keys, numbers and raw bytes into compact or printable strings and reads them back
 * strictly, reporting malformed input through the return value. The reader's methods share one
 * position, which moves past a value only when the whole value was accepted, so a failed read can
 * be retried as something else.
 */
#include "engine/replay/detail/codec.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

namespace {
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int B64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

// Space, control bytes, bytes from 0x7f up and the percent sign itself are escaped, so "a b%"
// becomes "a%20b%25".
std::string EscapeKey(const std::string& k) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : k) {
    if (c > 0x20 && c < 0x7f && c != '%') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> UnescapeKey(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return std::nullopt;
    const std::string hex = s.substr(i + 1, 2);
    // Checked first because strtol would accept a sign or leading space and stop quietly at a bad
    // digit.
    if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) return std::nullopt;
    out += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
    i += 2;
  }
  return out;
}

std::string Hex64(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Low seven bits go first, with the high bit set while more follow: 300 becomes 0xAC 0x02. Zero
// still writes one byte.
void PutVarint(std::string& out, uint64_t v) {
  do {
    const auto b = static_cast<unsigned char>(v & 0x7f);
    v >>= 7;
    out += static_cast<char>(v ? b | 0x80 : b);
  } while (v);
}

// Writes no '=' padding: the byte 0x41 gives "QQ". Old bits shifted out of acc have already been
// written.
void AppendBase64(const std::string& bytes, std::string& out) {
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kB64[(acc >> bits) & 63];
    }
  }
  if (bits > 0) out += kB64[(acc << (6 - bits)) & 63];
}

// A lone leftover character fails, as does "QR", whose spare bits are not zero. On failure bytes
// may hold a partial result.
bool FromBase64(const std::string& text, std::string& bytes) {
  bytes.clear();
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const int v = B64Value(c);
    if (v < 0) return false;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  // What is left must be the zero bits that fill the last character.
  return bits < 6 && (acc & ((1u << bits) - 1)) == 0;
}

bool ByteReader::Byte(uint8_t& b) {
  if (pos_ >= bytes_.size()) return false;
  b = static_cast<uint8_t>(bytes_[pos_++]);
  return true;
}

bool ByteReader::Varint(uint64_t& v, uint64_t max) {
  const size_t start = pos_;
  v = 0;
  for (int shift = 0; shift < 70; shift += 7) {
    uint8_t b = 0;
    // The tenth byte has room for bit 63 alone, so anything above 1 would overflow.
    if (!Byte(b) || (shift == 63 && b > 1)) break;
    v |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) {
      if (v <= max) return true;
      break;
    }
  }
  pos_ = start;
  return false;
}

bool ByteReader::Signed(int64_t& v, int64_t limit) {
  uint64_t z = 0;
  // The limit is compared in zigzag form before v is written, so a failed read leaves v alone.
  if (!Varint(z, Zigzag(limit))) return false;
  v = Unzigzag(z);
  return true;
}

bool ByteReader::Bytes(size_t n, std::string& out) {
  // Subtracting from the size avoids the wrap that pos_ + n could have with a huge n.
  if (n > bytes_.size() - pos_) return false;
  out.assign(bytes_, pos_, n);
  pos_ += n;
  return true;
}

}  // namespace engine::detail
