/*
 * Writes a recording to disk while the run goes on. Open comes first, then AddInput and
 * AddFrameTime in any mix, then Finish, which closes the file. Each of the two streams gathers
 * compact tokens in its own buffer, and a buffer that reaches kLineBytes goes out as one base64
 * line, so input and frame-time lines can alternate. Held moves and equal frame lengths wait as
 * counts until something different arrives. All text passes through Write, which hashes it for the
 * check line.
 */
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/replay/detail/codec.h"
#include "engine/replay/recording.h"

namespace engine {

using namespace detail;

// Without Finish the file has no end line and the buffered tokens are lost; ParseRecording then
// reports it as truncated.
RecordingWriter::~RecordingWriter() {
  if (file_) std::fclose(file_);
}

// A failed write is only remembered here; Finish reports it.
void RecordingWriter::Write(const char* text, size_t size) {
  sum_ = Fnv1aBytes(text, size, sum_);
  if (file_ && std::fwrite(text, 1, size, file_) != size) failed_ = true;
}

void RecordingWriter::Line(const std::string& text) {
  Write(text.data(), text.size());
  Write("\n", 1);
}

bool RecordingWriter::Open(const std::string& path, const Recording& h, std::string* error) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    if (error) *error = "cannot write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  sum_ = Fnv1a("");
  fixedClock_ = h.fps > 0;
  // A buffer is flushed after the token that fills it, so it needs some room beyond kLineBytes.
  inputBytes_.reserve(kLineBytes + 64);
  timeBytes_.reserve(kLineBytes + 32);
  lineText_.reserve(kLineBytes * 4 / 3 + 64);
  Line("moxel-recording " + std::to_string(kRecordingVersion));
  Line("build " + h.build);
  Line("seed " + std::to_string(h.seed));
  Line("display " + std::to_string(h.displayWidth) + "x" + std::to_string(h.displayHeight));
  Line(std::string("touch ") + (h.touch ? "1" : "0"));
  Line("start-scene " + std::to_string(h.startScene));
  Line(fixedClock_ ? "clock " + std::to_string(h.fps) : std::string("clock measured"));
  for (auto& [k, v] : h.startStore) Line("store " + EscapeKey(k) + " " + std::to_string(v));
  // Hands the header and starting store to the system now, so a run that dies early still leaves
  // them in the file.
  std::fflush(file_);
  return true;
}

void RecordingWriter::AddInput(const RecordedInput& in) {
  assert(in.frame >= inputFrame_ + repeats_ && "inputs come in frame order");
  // A finger held still: the same move, one frame after the last.
  const bool move = in.key.empty() && in.event.kind == InputEvent::Kind::Move;
  // inputFrame_ stays at the move while repeats are pending: a move at frame 10, seen again at 11
  // and 12, gives repeats_ 2 and expects 13 next.
  if (move && moveOpen_ && in.event == lastMove_.event && in.frame == inputFrame_ + repeats_ + 1) {
    ++repeats_;
    return;
  }
  // Must come before EncodeInput, which measures its step from inputFrame_, and keeps the repeat
  // token right behind its move, as InputDecoder requires.
  FlushRepeats();
  EncodeInput(in);
  moveOpen_ = move;
  if (move) lastMove_.event = in.event;
  if (inputBytes_.size() >= kLineBytes) FlushInputs();
}

void RecordingWriter::EncodeInput(const RecordedInput& in) {
  using K = InputEvent::Kind;
  std::string& out = inputBytes_;
  const InputEvent& e = in.event;
  const bool pointer = in.key.empty() && (e.kind == K::Press || e.kind == K::Move || e.kind == K::Release);
  if (pointer && e.finger != 0) {
    out += static_cast<char>(kFinger);
    PutVarint(out, static_cast<uint64_t>(e.finger));
  }
  int64_t dx = 0, dy = 0;
  uint8_t kind = kStoreWrite;
  if (in.key.empty()) {
    switch (e.kind) {
      case K::Press:
      case K::Move: {
        auto& last = points_[e.finger];
        // Deltas are taken between rounded positions, so the reader's sums land on the same steps.
        const int64_t x = std::llround(e.p.x * kPointSteps), y = std::llround(e.p.y * kPointSteps);
        dx = x - last.first, dy = y - last.second;
        last = {x, y};
        // A press stores both axes. A move that changes neither becomes kMoveX with a delta of 0.
        kind = e.kind == K::Press   ? kPress
               : dx != 0 && dy != 0 ? kMove
               : dx == 0 && dy != 0 ? kMoveY
                                    : kMoveX;
        break;
      }
      case K::Release:
        kind = kRelease;
        break;
      case K::AppPause:
        kind = kPause;
        break;
      case K::AppResume:
        kind = kResume;
        break;
    }
  }
  const int64_t step = in.frame - inputFrame_;
  inputFrame_ = in.frame;
  // Two frames on, a kMove is the single byte 0x21. From 15 up the high bits are all set and the
  // remainder follows.
  if (step < 15) {
    out += static_cast<char>(step << 4 | kind);
  } else {
    out += static_cast<char>(0xf0 | kind);
    PutVarint(out, static_cast<uint64_t>(step - 15));
  }
  switch (kind) {
    case kPress:
    case kMove:
      PutVarint(out, Zigzag(dx));
      PutVarint(out, Zigzag(dy));
      break;
    case kMoveX:
      PutVarint(out, Zigzag(dx));
      break;
    case kMoveY:
      PutVarint(out, Zigzag(dy));
      break;
    case kStoreWrite:
      // The key goes in raw behind its length; base64 covers the whole line, so EscapeKey isn't
      // needed here.
      PutVarint(out, in.key.size());
      out += in.key;
      PutVarint(out, Zigzag(in.value));
      break;
    default:
      break;
  }
}

void RecordingWriter::FlushRepeats() {
  if (repeats_ == 0) return;
  inputBytes_ += static_cast<char>(kRepeat);
  PutVarint(inputBytes_, static_cast<uint64_t>(repeats_));
  inputFrame_ += repeats_;
  repeats_ = 0;
  if (inputBytes_.size() >= kLineBytes) FlushInputs();
}

void RecordingWriter::FlushInputs() {
  if (inputBytes_.empty()) return;
  lineText_ = "i ";
  lineText_ += std::to_string(inputLineFirst_);
  lineText_ += ' ';
  AppendBase64(inputBytes_, lineText_);
  Line(lineText_);
  inputBytes_.clear();
  // The next line is labelled with the frame reached so far, which must equal
  // InputDecoder::frame() at that point.
  inputLineFirst_ = inputFrame_;
}

void RecordingWriter::AddFrameTime(uint32_t ticks) {
  if (runLength_ > 0 && ticks == runTicks_) {
    ++runLength_;
    return;
  }
  EncodeFrameTimes();
  runTicks_ = ticks;
  runLength_ = 1;
}

void RecordingWriter::EncodeFrameTimes() {
  if (runLength_ == 0) return;
  const int64_t delta = static_cast<int64_t>(runTicks_) - static_cast<int64_t>(prevTicks_);
  // Three frames of 167 ticks after one of 166: the change 1 is 2 in zigzag, shifted with the run
  // bit 5, then 2 for the further frames.
  PutVarint(timeBytes_, Zigzag(delta) << 1 | (runLength_ > 1 ? 1 : 0));
  if (runLength_ > 1) PutVarint(timeBytes_, static_cast<uint64_t>(runLength_ - 1));
  prevTicks_ = runTicks_;
  timeFrames_ += runLength_;
  runLength_ = 0;
  if (timeBytes_.size() >= kLineBytes) FlushFrameTimes();
}

void RecordingWriter::FlushFrameTimes() {
  if (timeBytes_.empty()) return;
  lineText_ = "t ";
  lineText_ += std::to_string(timeFirst_);
  lineText_ += ' ';
  AppendBase64(timeBytes_, lineText_);
  Line(lineText_);
  timeBytes_.clear();
  // Only encoded frames count; a run still pending belongs to the next line.
  timeFirst_ += timeFrames_;
  timeFrames_ = 0;
}

// Pending counts must be encoded before their buffers are flushed, and both before the end line.
// The check line takes the sum before its own text is hashed. The file is closed even after a
// failure, and clearing file_ keeps the destructor from closing it again.
bool RecordingWriter::Finish(int64_t frames, int status, const std::map<std::string, int32_t>& finalStore,
                             uint64_t traceDigest) {
  if (!file_) return false;
  FlushRepeats();
  FlushInputs();
  EncodeFrameTimes();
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

}  // namespace engine
