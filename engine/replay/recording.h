// Recordings: what a run needs to be reproduced (seed, display, clock, the starting store, every
// input with its frame) and what it ended with (its final store and a digest of its trace). A
// small text file, written as the run goes; the format is described in docs/replays.md.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine {

// The format version this build writes and reads.
inline constexpr int kRecordingVersion = 2;
// The longest run a recording holds (about 26 days at 60 frames per second), which bounds what
// a damaged file can make a reader allocate.
inline constexpr int64_t kRecordingMaxFrames = int64_t{1} << 27;

// One input that entered the engine for a frame (1-based, as the trace counts them; frame 0 is
// before the first scene is built).
struct RecordedInput {
  int64_t frame = 0;
  InputEvent event;  // pointer and app events
  // A settings write from outside the game (a script's store command), when key is not empty.
  std::string key;
  int32_t value = 0;
  // A move only: the same move again in each of the next repeats frames (a finger held still).
  int64_t repeats = 0;
};

struct Recording {
  int version = kRecordingVersion;
  std::string build;  // the identifier of the build that made it
  uint64_t seed = 1;
  int displayWidth = 1080, displayHeight = 1920;
  bool touch = false;
  int startScene = -1;  // -1: none
  int fps = 60;         // frames per simulated second; 0: the frame times were measured
  std::map<std::string, int32_t> startStore;
  std::vector<RecordedInput> inputs;  // in frame order; repeats reach no later than the next
  std::vector<uint32_t> frameTicks;   // measured clock: every frame's length in kTicksPerSecond
  // The end.
  int64_t frames = 0;  // frames run
  int status = 0;      // the run's exit status
  std::map<std::string, int32_t> finalStore;
  uint64_t traceDigest = 0;

  // The length of frame (1-based) in seconds, as the engine was given it.
  float FrameTime(int64_t frame) const;
};

// Measured frame times are kept in ticks of 0.1 ms (1 tick .. 0.1 s): far finer than a frame's
// jitter, and a frame at a steady rate then takes about one character of a recording.
inline constexpr uint32_t kTicksPerSecond = 10000;
uint32_t FrameTicks(double seconds);
inline float SecondsFromTicks(uint32_t ticks) {
  return static_cast<float>(ticks) / static_cast<float>(kTicksPerSecond);
}

// FNV-1a, 64 bits, continued from h.
uint64_t Fnv1a(const std::string& bytes, uint64_t h = 14695981039346656037ull);

// Writes a recording line by line as the run goes, so a long run needs no memory for it.
// Inputs and frame times wait in small buffers that become a line when full.
class RecordingWriter {
 public:
  RecordingWriter() = default;
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // Creates the file and writes the header and the starting store (the inputs and the end of
  // header are ignored); false with error set when the file cannot be written.
  bool Open(const std::string& path, const Recording& header, std::string* error);
  // Inputs in frame order; a move to where its finger already is, in the frame after the last
  // one, joins it as a repeat (a repeats field given here is ignored).
  void AddInput(const RecordedInput& input);
  void AddFrameTime(uint32_t ticks);
  // Writes the end; false when some write failed along the way.
  bool Finish(int64_t frames, int status, const std::map<std::string, int32_t>& finalStore,
              uint64_t traceDigest);
  bool open() const { return file_ != nullptr; }

 private:
  void Line(const std::string& text);  // counted into the checksum
  void Write(const char* text, size_t size);
  void EncodeInput(const RecordedInput& input);
  void FlushRepeats();
  void FlushInputs();
  void EncodeFrameTimes();
  void FlushFrameTimes();
  std::FILE* file_ = nullptr;
  bool fixedClock_ = true, failed_ = false;
  uint64_t sum_ = 0;
  // Inputs: the bytes of the line being filled, the frame of its first token, the frame of the
  // last token, each finger's last point (in point steps) and the move that may repeat.
  std::string inputBytes_, lineText_;
  int64_t inputLineFirst_ = 0, inputFrame_ = 0;
  std::map<int, std::pair<int64_t, int64_t>> points_;
  bool moveOpen_ = false;
  RecordedInput lastMove_;
  int64_t repeats_ = 0;
  // Frame times: the line being filled, from frame timeFirst_, and a run of equal lengths.
  std::string timeBytes_;
  int64_t timeFirst_ = 1, timeFrames_ = 0;
  uint32_t prevTicks_ = 0, runTicks_ = 0;
  int64_t runLength_ = 0;
};

// Parses a recording. On error returns nullopt with error naming the line ("line 12: ...").
// A recording from another build than build (when not empty) is refused at its build line.
std::optional<Recording> ParseRecording(const std::string& text, std::string* error,
                                        const std::string& build = "");
// Reads and parses a file ("PATH: line 12: ...").
std::optional<Recording> LoadRecording(const std::string& path, std::string* error,
                                       const std::string& build = "");

}  // namespace engine
