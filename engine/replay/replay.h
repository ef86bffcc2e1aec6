// Recording a run as it goes, and feeding a recording back into an engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/system.h"
#include "engine/replay/recording.h"

namespace engine {

class Engine;
class Trace;

// A running digest of the trace: every event's JSON line with its newline, as --trace writes it.
// Attach it before the first event; it must outlive the engine.
class TraceDigest {
 public:
  void Attach(Trace& trace);
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = Fnv1a("");
};

// Writes every input that enters the engine (step 1 of each frame) and, for a measured clock,
// each frame's length. Settings writes from outside the game are noted by the app.
class Recorder : public System {
 public:
  Recorder(Engine& engine, std::unique_ptr<RecordingWriter> writer, bool measuredClock);
  // A store write made from outside the game before frame (0: before the first scene).
  void NoteStoreWrite(int64_t frame, const std::string& key, int32_t value);
  // Writes the end: frames run, exit status, final store and the trace digest.
  bool Finish(int status, uint64_t traceDigest);

  void BeginFrame() override;
  void EndFrame() override;

 private:
  Engine& engine_;
  std::unique_ptr<RecordingWriter> writer_;
  bool measuredClock_;
  RecordedInput scratch_;
};

// Feeds a recording's inputs to an engine, frame by frame.
class Player {
 public:
  explicit Player(const Recording& recording) : recording_(recording) {}
  // Before frame (1-based; 0: before the first scene): its settings writes go into the store
  // now, its pointer and app events into the input queue.
  void Feed(Engine& engine, int64_t frame);

 private:
  const Recording& recording_;
  size_t next_ = 0;
};

}  // namespace engine
