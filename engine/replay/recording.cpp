/*
 * Turns the text of a recording back into a Recording, checking each part on the way.
 * ParseRecording goes through the lines once, in a fixed order: header, starting store, input and
 * frame-time lines, end, check, final store, digest. Its two decoders live across all the lines,
 * because frame numbers, finger positions and the last frame length carry over from one line to
 * the next. A running hash of the lines is compared with the check line. The first fault ends the
 * parse with a message, and LoadRecording puts the path in front of it.
 */
#include "engine/replay/recording.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/replay/detail/codec.h"

namespace engine {

namespace {

using namespace detail;

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

// Accepts only digits after an optional minus, so the leading blanks, plus sign and trailing text
// that strtoll tolerates are refused. Twenty characters are enough for INT64_MIN with its sign;
// longer values that still overflow show up as ERANGE.
bool Integer(const std::string& s, int64_t lo, int64_t hi, int64_t& v) {
  if (s.empty() || s.size() > 20) return false;
  const size_t start = s[0] == '-' ? 1 : 0;
  if (start == s.size() || s.find_first_not_of("0123456789", start) != std::string::npos) return false;
  errno = 0;
  v = std::strtoll(s.c_str(), nullptr, 10);
  return errno != ERANGE && v >= lo && v <= hi;
}

// The input tokens of one line after another (docs/replays.md); frames and points run on
// across lines, but a token never spans two.
class InputDecoder {
 public:
  explicit InputDecoder(std::vector<RecordedInput>& out) : out_(out) {}
  int64_t frame() const { return frame_; }  // of the last input, its repeats included

  // Appends the line's inputs to out_ as it reads them. After a failure the inputs decoded so far
  // stay there and frame_ has moved, so the decoder can't be used again; ParseRecording gives up
  // at that point.
  bool Line(const std::string& bytes, std::string& why) {
    ByteReader in(bytes);
    int finger = -1;  // set by a finger token, for the token after it
    while (!in.done()) {
      const size_t at = in.pos();
      auto bad = [&](const std::string& what) {
        why = "inputs at byte " + std::to_string(at) + ": " + what;
        return false;
      };
      uint8_t head = 0;
      in.Byte(head);
      const uint8_t kind = head & 15;
      uint64_t step = head >> 4;
      // The high four bits are the frames since the last input. The value 15 means a varint with
      // the rest follows: a step of 20 is stored as 15, then 5.
      if (step == 15) {
        if (!in.Varint(step, kRecordingMaxFrames)) return bad("a bad frame step");
        step += 15;
      }
      // A finger token leaves the step to the token it belongs to, and a repeat moves the frame by
      // its own count.
      if ((kind == kFinger || kind == kRepeat) && step != 0) return bad("a frame step where none goes");
      // Press, the three moves and release are kinds 0 to 4, so this also refuses a second finger
      // token or a repeat straight after a finger.
      if (finger >= 0 && kind > kRelease) return bad("a finger without its press, move or release");
      frame_ += static_cast<int64_t>(step);
      if (frame_ > kRecordingMaxFrames) return bad("a frame beyond the longest recording");
      if (kind == kFinger) {
        uint64_t f = 0;
        // Finger 0 is meant when there is no finger token, so an explicit 0 is an error.
        if (!in.Varint(f, 1000) || f == 0) return bad("a bad finger");
        finger = static_cast<int>(f);
        continue;
      }
      if (kind == kRepeat) {
        uint64_t n = 0;
        // lastWasMove_ turns true only after a move was appended, so out_.back() exists and is
        // that move. The flag lasts across lines, since a repeat may open the line after its move.
        // A move at frame 10 with a count of 5 leaves frame_ at 15, and a step of 1 then means
        // frame 16.
        if (!lastWasMove_ || !in.Varint(n, kRecordingMaxFrames) || n == 0) return bad("a bad repeat");
        out_.back().repeats += static_cast<int64_t>(n);
        frame_ += static_cast<int64_t>(n);
        if (frame_ > kRecordingMaxFrames) return bad("a frame beyond the longest recording");
        continue;
      }
      if (frame_ == 0 && kind != kStoreWrite) return bad("only settings writes come before the first frame");
      RecordedInput& r = out_.emplace_back();
      r.frame = frame_;
      lastWasMove_ = kind == kMove || kind == kMoveX || kind == kMoveY;
      using K = InputEvent::Kind;
      if (kind <= kMoveY) {
        r.event.kind = kind == kPress ? K::Press : K::Move;
        r.event.finger = std::max(finger, 0);
        auto& p = points_[r.event.finger];
        int64_t dx = 0, dy = 0;
        // A one-axis move stores one delta and leaves the other at 0. The limit is twice
        // kPointUnits because a finger can go from one end of the range to the other.
        if ((kind != kMoveY && !in.Signed(dx, 2 * kPointUnits)) ||
            (kind != kMoveX && !in.Signed(dy, 2 * kPointUnits)))
          return bad("a bad point");
        // Positions add up as whole steps and become floats only for the event, so no rounding
        // error builds up over a long run.
        p.first += dx, p.second += dy;
        if (std::abs(p.first) > kPointUnits || std::abs(p.second) > kPointUnits)
          return bad("a point out of range");
        r.event.p = {static_cast<float>(p.first) / kPointSteps, static_cast<float>(p.second) / kPointSteps};
      } else if (kind == kRelease) {
        r.event.kind = K::Release;
        r.event.finger = std::max(finger, 0);
      } else if (kind == kPause || kind == kResume) {
        r.event.kind = kind == kPause ? K::AppPause : K::AppResume;
      } else if (kind == kStoreWrite) {
        uint64_t size = 0;
        int64_t value = 0;
        // An empty key is refused because RecordedInput uses it to mark pointer and app events.
        if (!in.Varint(size, 4096) || size == 0 || !in.Bytes(size, r.key) || !in.Signed(value, INT32_MAX) ||
            value < INT32_MIN)
          return bad("a bad settings write");
        r.value = static_cast<int32_t>(value);
      } else {
        return bad("an unknown kind " + std::to_string(kind));
      }
      // A finger token counts for one input only; the next one without it is finger 0 again.
      finger = -1;
    }
    if (finger >= 0) return Bad(why, bytes.size(), "a finger without its press, move or release");
    return true;
  }

 private:
  static bool Bad(std::string& why, size_t at, const char* what) {
    why = "inputs at byte " + std::to_string(at) + ": " + what;
    return false;
  }
  std::vector<RecordedInput>& out_;
  int64_t frame_ = 0;
  bool lastWasMove_ = false;
  // Each finger's last point in point steps, starting at (0, 0). A release doesn't clear it, so
  // the next press is a delta from where the finger left; RecordingWriter keeps its own map the
  // same way.
  std::map<int, std::pair<int64_t, int64_t>> points_;
};

// Frame times: each token the change from the frame before, and maybe a run of the same.
class TimeDecoder {
 public:
  explicit TimeDecoder(std::vector<uint32_t>& out) : out_(out) {}
  // The low bit of a token says that a run count follows, and the bits above it are the zigzag
  // change. From the starting 0, three frames of 167 ticks are 669 and 2: 167 becomes 334 by
  // zigzag, then 668 by the shift, plus the run bit, with two more frames.
  bool Line(const std::string& bytes, std::string& why) {
    ByteReader in(bytes);
    while (!in.done()) {
      const size_t at = in.pos();
      uint64_t v = 0, more = 0;
      bool ok = in.Varint(v, uint64_t{1} << 40) && (!(v & 1) || in.Varint(more, kRecordingMaxFrames));
      prev_ += Unzigzag(v >> 1);
      // Lengths must lie in 1 to 1000 ticks, the range FrameTicks produces. The total is checked
      // before the insert below, so a damaged count can't cause a huge allocation.
      ok = ok && prev_ >= 1 && prev_ <= static_cast<int64_t>(kTicksPerSecond / 10) &&
           (!(v & 1) || more > 0) && static_cast<int64_t>(out_.size() + more) < kRecordingMaxFrames;
      if (!ok) {
        why = "frame times at byte " + std::to_string(at);
        return false;
      }
      out_.insert(out_.end(), more + 1, static_cast<uint32_t>(prev_));
    }
    return true;
  }

 private:
  std::vector<uint32_t>& out_;
  int64_t prev_ = 0;
};

}  // namespace

// A fixed clock gives every frame the same length. With a measured one, frame 1 is frameTicks[0],
// and a frame outside the list gets 1/60 s.
float Recording::FrameTime(int64_t frame) const {
  if (fps > 0) return 1.f / static_cast<float>(fps);
  if (frame < 1 || frame > static_cast<int64_t>(frameTicks.size())) return 1.f / 60.f;
  return SecondsFromTicks(frameTicks[static_cast<size_t>(frame - 1)]);
}

// Rounds to the nearest tick and clamps to 1 to 1000: 1/60 s is 166.67, so 167. The negated test
// also sends NaN to 1, which t < 1 would let through to the cast.
uint32_t FrameTicks(double seconds) {
  const double t = std::round(seconds * kTicksPerSecond);
  if (!(t >= 1)) return 1;
  return t > kTicksPerSecond / 10 ? kTicksPerSecond / 10 : static_cast<uint32_t>(t);
}

uint64_t Fnv1a(const std::string& bytes, uint64_t h) {
  return Fnv1aBytes(bytes.data(), bytes.size(), h);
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
    // The check for a final newline below runs before the first call, so find succeeds whenever
    // there is text left.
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
  // Every line ends in a newline, so a last line without one was cut off. Empty text passes here
  // and is reported by the first header call.
  if (!text.empty() && text.back() != '\n') {
    lineNo = static_cast<int>(lines) + 1;
    return fail("cut short (the file is truncated)");
  }
  // Header lines, in their order.
  auto header = [&](const char* name, std::string& value) -> std::optional<bool> {
    // Three outcomes: nullopt when the text has ended, false when another line stands here, true
    // with value set. Callers need the first two apart to tell a truncated file from a wrong one.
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
  // The order must match the lines RecordingWriter::Open writes.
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
      // A seed may use all 64 bits, more than Integer can return. Twenty digits can still
      // overflow, hence the ERANGE test.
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
      // Only the clock line gets this far; fps 0 stands for measured frame times.
      r.fps = 0;
    } else {
      ok = Integer(v, 1, 1000, a);
      r.fps = static_cast<int>(a);
    }
    if (!ok) return fail("bad " + f + " '" + v + "'");
  }

  // Starting store, inputs and frame times, up to the end line.
  bool ended = false;
  InputDecoder inputs(r.inputs);
  TimeDecoder times(r.frameTicks);
  std::string bytes, why;
  while (!ended) {
    if (!next()) return truncated();
    const std::vector<std::string> w = Words(line);
    // Words swallows extra blanks, so they have to be caught in the raw line.
    if (w.empty() || line.find_first_of("\t\r") != std::string::npos || line.find("  ") != std::string::npos)
      return fail("a malformed line");
    if (w[0] == "store") {
      if (!r.inputs.empty() || !r.frameTicks.empty())
        return fail("the starting store comes before the inputs");
      int64_t value = 0;
      auto key = w.size() == 3 ? UnescapeKey(w[1]) : std::nullopt;
      if (!key || !Integer(w[2], INT32_MIN, INT32_MAX, value)) return fail("bad store line");
      r.startStore[*key] = static_cast<int32_t>(value);
    } else if (w[0] == "i" || w[0] == "t") {
      const bool time = w[0] == "t";
      // A frame-time line names the frame of its first length. An input line names the frame
      // reached before its first token: after inputs up to frame 40 the next line says 40, and a
      // first step of 2 means frame 42. A lost or swapped line usually shows here, before the
      // checksum is reached.
      const int64_t expected = time ? static_cast<int64_t>(r.frameTicks.size()) + 1 : inputs.frame();
      int64_t first = 0;
      if (time && r.fps > 0) return fail("frame times in a recording of a fixed clock");
      if (w.size() != 3 || !Integer(w[1], 0, kRecordingMaxFrames, first))
        return fail(std::string("bad ") + (time ? "frame-time" : "input") + " line");
      if (first != expected)
        return fail(std::string(time ? "frame times start" : "inputs go on") + " from frame " + w[1] +
                    ", expected " + std::to_string(expected));
      if (!FromBase64(w[2], bytes)) return fail("damaged: not base64");
      if (!(time ? times.Line(bytes, why) : inputs.Line(bytes, why))) return fail("damaged " + why);
    } else if (w[0] == "end") {
      int64_t frames = 0, status = 0;
      if (w.size() != 3 || !Integer(w[1], 0, kRecordingMaxFrames, frames) || !Integer(w[2], 0, 255, status))
        return fail("bad end line");
      r.frames = frames;
      r.status = static_cast<int>(status);
      ended = true;
    } else {
      return fail("unknown line '" + w[0] + "'");
    }
    // The end line is still hashed, as the loop stops only after this. The check, final and digest
    // lines are not part of the sum.
    sum = Fnv1a(line + "\n", sum);
  }
  // Inputs may lie one frame past the end count, because Recorder::BeginFrame numbers events one
  // above the engine's frame counter while Recorder::Finish writes the counter itself.
  if (inputs.frame() > r.frames + 1) return fail("inputs after the last frame");
  if (r.fps == 0 && static_cast<int64_t>(r.frameTicks.size()) != r.frames)
    return fail(std::to_string(r.frameTicks.size()) + " frame times for " + std::to_string(r.frames) +
                " frames");
  if (!next()) return truncated();
  if (line != "check " + Hex64(sum))
    return fail(line.rfind("check ", 0) == 0 ? "damaged: the inputs do not match their checksum"
                                             : "expected the checksum line");
  // Any number of final lines, then one digest line that ends the loop.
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
    // Exactly 16 lowercase hex digits fill 64 bits, so strtoull can neither overflow nor stop
    // early.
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
  // Binary mode keeps line endings untranslated; the hash and the carriage return check depend on
  // the bytes as written.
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
