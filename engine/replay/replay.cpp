/*
 * Connects recordings to a live engine in both directions. Recorder passes each frame's input
 * events to its RecordingWriter at the start of the frame and a measured length at the end. Player
 * does the reverse, moving a cursor through the inputs as Feed is called with rising frame
 * numbers. TraceDigest hashes the trace's lines as they are emitted.
 */
#include "engine/replay/replay.h"

#include "engine/core/engine.h"

namespace engine {

void TraceDigest::Attach(Trace& trace) {
  trace.AddListener([this](const nlohmann::json& line) { hash_ = Fnv1a(line.dump() + "\n", hash_); });
}

Recorder::Recorder(Engine& engine, std::unique_ptr<RecordingWriter> writer, bool measuredClock)
    : engine_(engine), writer_(std::move(writer)), measuredClock_(measuredClock) {}

void Recorder::NoteStoreWrite(int64_t frame, const std::string& key, int32_t value) {
  RecordedInput in;
  in.frame = frame;
  in.key = key;
  in.value = value;
  writer_->AddInput(in);
}

void Recorder::BeginFrame() {
  // Step 1: the frame counter still shows the previous frame.
  scratch_.frame = static_cast<int64_t>(engine_.time.Frame()) + 1;
  for (const InputEvent& e : engine_.input.FrameEvents()) {
    scratch_.event = e;
    writer_->AddInput(scratch_);
  }
}

void Recorder::EndFrame() {
  if (measuredClock_) writer_->AddFrameTime(FrameTicks(engine_.time.RealDelta()));
}

bool Recorder::Finish(int status, uint64_t traceDigest) {
  return writer_->Finish(static_cast<int64_t>(engine_.time.Frame()), status, engine_.store.All(),
                         traceDigest);
}

void Player::Feed(Engine& engine, int64_t frame) {
  const auto& inputs = recording_.inputs;
  for (size_t i = next_; i < inputs.size() && inputs[i].frame <= frame; ++i) {
    const RecordedInput& in = inputs[i];
    const int64_t last = in.frame + in.repeats;
    // The cursor passes an input only at its last repeat: a move at frame 10 with repeats 2 is
    // injected at 10, 11 and 12. Inputs whose last frame was skipped are dropped.
    if (last <= frame) next_ = i + 1;
    if (last < frame) continue;
    if (!in.key.empty())
      engine.store.Write(in.key, in.value);
    else
      engine.input.Inject(in.event);
    // A repeating move reaches no later than the next input: nothing else is due yet.
    if (last > frame) break;
  }
}

}  // namespace engine
