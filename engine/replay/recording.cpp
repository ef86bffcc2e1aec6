#include "engine/replay/recording.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

constexpr size_t kFramesPerTimeLine = 600;
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Keys go into the file with every byte outside printable ASCII, and '%', as %XX.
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
    if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) return std::nullopt;
    out += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
    i += 2;
  }
  return out;
}

std::string Float(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string Hex64(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::string EncodeTicks(const std::vector<uint32_t>& values) {
  std::string bytes;
  int64_t prev = 0;
  for (uint32_t v : values) {
    const int64_t d = static_cast<int64_t>(v) - prev;
    prev = v;
    uint64_t z = d < 0 ? (static_cast<uint64_t>(-d) << 1) - 1 : static_cast<uint64_t>(d) << 1;
    do {
      const auto b = static_cast<unsigned char>(z & 0x7f);
      z >>= 7;
      bytes += static_cast<char>(z ? b | 0x80 : b);
    } while (z);
  }
  std::string out;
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
  return out;
}

bool DecodeTicks(const std::string& text, std::vector<uint32_t>& out) {
  std::string bytes;
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const char* at = std::strchr(kB64, c);
    if (!at || c == '\0') return false;
    acc = (acc << 6) | static_cast<uint32_t>(at - kB64);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  int64_t prev = 0;
  uint64_t z = 0;
  int shift = 0;
  for (unsigned char b : bytes) {
    if (shift > 35) return false;
    z |= static_cast<uint64_t>(b & 0x7f) << shift;
    shift += 7;
    if (b & 0x80) continue;
    const int64_t d = (z & 1) ? -static_cast<int64_t>((z + 1) >> 1) : static_cast<int64_t>(z >> 1);
    prev += d;
    if (prev < 1 || prev > static_cast<int64_t>(kTicksPerSecond / 10)) return false;
    out.push_back(static_cast<uint32_t>(prev));
    z = 0;
    shift = 0;
  }
  return shift == 0;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

bool Integer(const std::string& s, int64_t lo, int64_t hi, int64_t& v) {
  if (s.empty() || s.size() > 20) return false;
  const size_t start = s[0] == '-' ? 1 : 0;
  if (start == s.size() || s.find_first_not_of("0123456789", start) != std::string::npos) return false;
  errno = 0;
  v = std::strtoll(s.c_str(), nullptr, 10);
  return errno != ERANGE && v >= lo && v <= hi;
}

bool Coordinate(const std::string& s, float& v) {
  char* end = nullptr;
  errno = 0;
  v = std::strtof(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && errno != ERANGE && std::isfinite(v);
}

}  // namespace

float Recording::FrameTime(int64_t frame) const {
  if (fps > 0) return 1.f / static_cast<float>(fps);
  if (frame < 1 || frame > static_cast<int64_t>(frameTicks.size())) return 1.f / 60.f;
  return SecondsFromTicks(frameTicks[static_cast<size_t>(frame - 1)]);
}

uint32_t FrameTicks(double seconds) {
  const double t = std::round(seconds * kTicksPerSecond);
  if (!(t >= 1)) return 1;
  return t > kTicksPerSecond / 10 ? kTicksPerSecond / 10 : static_cast<uint32_t>(t);
}

uint64_t Fnv1a(const std::string& bytes, uint64_t h) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

RecordingWriter::~RecordingWriter() {
  if (file_) std::fclose(file_);
}

void RecordingWriter::Line(const std::string& text) {
  const std::string line = text + "\n";
  sum_ = Fnv1a(line, sum_);
  if (file_ && std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
}

bool RecordingWriter::Open(const std::string& path, const Recording& h, std::string* error) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    if (error) *error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  sum_ = Fnv1a("");
  fixedClock_ = h.fps > 0;
  Line("moxel-recording " + std::to_string(kRecordingVersion));
  Line("build " + h.build);
  Line("seed " + std::to_string(h.seed));
  Line("display " + std::to_string(h.displayWidth) + "x" + std::to_string(h.displayHeight));
  Line(std::string("touch ") + (h.touch ? "1" : "0"));
  Line("start-scene " + std::to_string(h.startScene));
  Line(fixedClock_ ? "clock " + std::to_string(h.fps) : std::string("clock measured"));
  for (auto& [k, v] : h.startStore) Line("store " + EscapeKey(k) + " " + std::to_string(v));
  std::fflush(file_);
  return true;
}

void RecordingWriter::AddInput(const RecordedInput& in) {
  std::string s = std::to_string(in.frame) + " ";
  using K = InputEvent::Kind;
  if (!in.key.empty()) {
    s += "s " + EscapeKey(in.key) + " " + std::to_string(in.value);
  } else {
    switch (in.event.kind) {
      case K::Press:
        s += "p " + Float(in.event.p.x) + " " + Float(in.event.p.y);
        break;
      case K::Move:
        s += "m " + Float(in.event.p.x) + " " + Float(in.event.p.y);
        break;
      case K::Release:
        s += "r";
        break;
      case K::AppPause:
        s += "pause";
        break;
      case K::AppResume:
        s += "resume";
        break;
    }
    if (in.event.finger != 0) s += " " + std::to_string(in.event.finger);
  }
  Line(s);
}

void RecordingWriter::FlushFrameTimes() {
  if (pendingTicks_.empty()) return;
  Line("t " + std::to_string(pendingFirst_) + " " + EncodeTicks(pendingTicks_));
  pendingFirst_ += static_cast<int64_t>(pendingTicks_.size());
  pendingTicks_.clear();
  if (file_) std::fflush(file_);
}

void RecordingWriter::AddFrameTime(uint32_t ticks) {
  pendingTicks_.push_back(ticks);
  if (pendingTicks_.size() >= kFramesPerTimeLine) FlushFrameTimes();
}

bool RecordingWriter::Finish(int64_t frames, int status, const std::map<std::string, int32_t>& finalStore,
                             uint64_t traceDigest) {
  if (!file_) return false;
  FlushFrameTimes();
  Line("end " + std::to_string(frames) + " " + std::to_string(status));
  Line("check " + Hex64(sum_));
  for (auto& [k, v] : finalStore) Line("final " + EscapeKey(k) + " " + std::to_string(v));
  Line("digest " + Hex64(traceDigest));
  const bool ok = !failed_ && std::fflush(file_) == 0 && std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok && closed;
}

std::optional<Recording> ParseRecording(const std::string& text, std::string* error,
                                        const std::string& build) {
  Recording r;
  size_t pos = 0;
  int lineNo = 0;
  uint64_t sum = Fnv1a("");
  std::string line;
  auto fail = [&](const std::string& msg) -> std::optional<Recording> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + msg;
    return std::nullopt;
  };
  auto truncated = [&]() -> std::optional<Recording> {
    if (error) *error = "truncated after line " + std::to_string(lineNo) + " (the recording has no end)";
    return std::nullopt;
  };
  // The next line without its newline; false at the end of the text.
  auto next = [&]() {
    if (pos >= text.size()) return false;
    const size_t nl = text.find('\n', pos);
    ++lineNo;
    line = text.substr(pos, nl - pos);
    pos = nl + 1;
    return true;
  };
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    lineNo =
        static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n')) + 1;
    return fail("a NUL byte: this is not a recording");
  }
  if (!text.empty() && text.back() != '\n') {
    lineNo = static_cast<int>(lines) + 1;
    return fail("cut short (the file is truncated)");
  }
  // Header lines, in their order.
  auto header = [&](const char* name, std::string& value) -> std::optional<bool> {
    if (!next()) return std::nullopt;
    const std::string prefix = std::string(name) + " ";
    if (line.compare(0, prefix.size(), prefix) != 0) return false;
    value = line.substr(prefix.size());
    sum = Fnv1a(line + "\n", sum);
    return true;
  };
  std::string v;
  auto got = header("moxel-recording", v);
  if (!got) return fail("empty: this is not a recording");
  if (!*got) return fail("not a recording (it must start with \"moxel-recording\")");
  int64_t n = 0;
  if (!Integer(v, 1, 1000000, n)) return fail("bad format version '" + v + "'");
  if (n > kRecordingVersion)
    return fail("format version " + v + " is newer than this build reads (" +
                std::to_string(kRecordingVersion) + ")");
  if (n < kRecordingVersion) return fail("format version " + v + " is no longer read by this build");
  r.version = static_cast<int>(n);
  const char* names[] = {"build", "seed", "display", "touch", "start-scene", "clock"};
  for (const char* name : names) {
    got = header(name, v);
    if (!got) return truncated();
    if (!*got) return fail(std::string("expected \"") + name + " ...\"");
    const std::string f = name;
    int64_t a = 0, b = 0;
    bool ok = true;
    if (f == "build") {
      r.build = v;
      ok = !v.empty();
      if (ok && !build.empty() && v != build)
        return fail("recorded by build " + v + "; this is build " + build +
                    ", which may play it differently");
    } else if (f == "seed") {
      ok = !v.empty() && v.size() <= 20 && v.find_first_not_of("0123456789") == std::string::npos;
      errno = 0;
      if (ok) r.seed = std::strtoull(v.c_str(), nullptr, 10);
      ok = ok && errno != ERANGE;
    } else if (f == "display") {
      const size_t x = v.find('x');
      ok = x != std::string::npos && Integer(v.substr(0, x), 16, 16384, a) &&
           Integer(v.substr(x + 1), 16, 16384, b);
      r.displayWidth = static_cast<int>(a), r.displayHeight = static_cast<int>(b);
    } else if (f == "touch") {
      ok = v == "0" || v == "1";
      r.touch = v == "1";
    } else if (f == "start-scene") {
      ok = Integer(v, -1, 1000000, a);
      r.startScene = static_cast<int>(a);
    } else if (v == "measured") {
      r.fps = 0;
    } else {
      ok = Integer(v, 1, 1000, a);
      r.fps = static_cast<int>(a);
    }
    if (!ok) return fail("bad " + f + " '" + v + "'");
  }

  // Starting store, inputs and frame times, up to the end line.
  bool ended = false;
  int64_t lastFrame = 0;
  while (!ended) {
    if (!next()) return truncated();
    const std::vector<std::string> w = Words(line);
    if (w.empty() || line.find_first_of("\t\r") != std::string::npos || line.find("  ") != std::string::npos)
      return fail("a malformed line");
    if (w[0] == "store") {
      if (!r.inputs.empty() || !r.frameTicks.empty())
        return fail("the starting store comes before the inputs");
      int64_t value = 0;
      auto key = w.size() == 3 ? UnescapeKey(w[1]) : std::nullopt;
      if (!key || !Integer(w[2], INT32_MIN, INT32_MAX, value)) return fail("bad store line");
      r.startStore[*key] = static_cast<int32_t>(value);
    } else if (w[0] == "t") {
      int64_t first = 0;
      if (r.fps > 0) return fail("frame times in a recording of a fixed clock");
      if (w.size() != 3 || !Integer(w[1], 1, INT64_MAX, first)) return fail("bad frame-time line");
      if (first != static_cast<int64_t>(r.frameTicks.size()) + 1)
        return fail("frame times start at frame " + w[1] + ", expected " +
                    std::to_string(r.frameTicks.size() + 1));
      if (!DecodeTicks(w[2], r.frameTicks)) return fail("damaged frame times");
    } else if (w[0] == "end") {
      int64_t frames = 0, status = 0;
      if (w.size() != 3 || !Integer(w[1], 0, INT64_MAX, frames) || !Integer(w[2], 0, 255, status))
        return fail("bad end line");
      r.frames = frames;
      r.status = static_cast<int>(status);
      ended = true;
    } else {
      RecordedInput in;
      if (!Integer(w[0], 0, INT64_MAX, in.frame)) return fail("unknown line '" + w[0] + "'");
      if (in.frame < lastFrame)
        return fail("frame " + w[0] + " comes after frame " + std::to_string(lastFrame));
      if (w.size() < 2) return fail("an input without its kind");
      using K = InputEvent::Kind;
      const std::string& k = w[1];
      bool ok = true;
      if (k == "s") {
        int64_t value = 0;
        auto key = w.size() == 4 ? UnescapeKey(w[2]) : std::nullopt;
        ok = key && !key->empty() && Integer(w[3], INT32_MIN, INT32_MAX, value);
        if (ok) in.key = *key, in.value = static_cast<int32_t>(value);
      } else if (in.frame == 0) {
        return fail("only settings writes come before the first frame");
      } else if (k == "p" || k == "m" || k == "r") {
        // An optional last field numbers the finger (0, the pointer, when absent).
        in.event.kind = k == "p" ? K::Press : k == "m" ? K::Move : K::Release;
        const size_t fields = k == "r" ? 2 : 4;
        int64_t finger = 0;
        ok = (w.size() == fields || (w.size() == fields + 1 && Integer(w[fields], 1, 1000, finger))) &&
             (k == "r" || (Coordinate(w[2], in.event.p.x) && Coordinate(w[3], in.event.p.y)));
        in.event.finger = static_cast<int>(finger);
      } else if (k == "pause" || k == "resume") {
        in.event.kind = k == "pause" ? K::AppPause : K::AppResume;
        ok = w.size() == 2;
      } else {
        return fail("unknown input '" + k + "'");
      }
      if (!ok) return fail("bad '" + k + "' input");
      lastFrame = in.frame;
      r.inputs.push_back(std::move(in));
    }
    sum = Fnv1a(line + "\n", sum);
  }
  if (lastFrame > r.frames + 1) return fail("inputs after the last frame");
  if (r.fps == 0 && static_cast<int64_t>(r.frameTicks.size()) != r.frames)
    return fail(std::to_string(r.frameTicks.size()) + " frame times for " + std::to_string(r.frames) +
                " frames");
  if (!next()) return truncated();
  if (line != "check " + Hex64(sum))
    return fail(line.rfind("check ", 0) == 0 ? "damaged: the inputs do not match their checksum"
                                             : "expected the checksum line");
  for (;;) {
    if (!next()) return truncated();
    const std::vector<std::string> w = Words(line);
    if (w.size() == 3 && w[0] == "final") {
      int64_t value = 0;
      auto key = UnescapeKey(w[1]);
      if (!key || !Integer(w[2], INT32_MIN, INT32_MAX, value)) return fail("bad final line");
      r.finalStore[*key] = static_cast<int32_t>(value);
      continue;
    }
    if (w.size() == 2 && w[0] == "digest" && w[1].size() == 16 &&
        w[1].find_first_not_of("0123456789abcdef") == std::string::npos) {
      r.traceDigest = std::strtoull(w[1].c_str(), nullptr, 16);
      break;
    }
    return fail("expected \"final KEY VALUE\" or \"digest HEX\"");
  }
  if (pos < text.size()) {
    ++lineNo;
    return fail("text after the digest");
  }
  return r;
}

std::optional<Recording> LoadRecording(const std::string& path, std::string* error,
                                       const std::string& build) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the recording " + path;
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    if (error) *error = "cannot read the recording " + path;
    return std::nullopt;
  }
  std::string e;
  auto r = ParseRecording(ss.str(), &e, build);
  if (!r && error) *error = path + ": " + e;
  return r;
}

}  // namespace engine
