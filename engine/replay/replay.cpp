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
  while (next_ < inputs.size() && inputs[next_].frame < frame) ++next_;
  for (; next_ < inputs.size() && inputs[next_].frame == frame; ++next_) {
    const RecordedInput& in = inputs[next_];
    if (!in.key.empty())
      engine.store.Write(in.key, in.value);
    else
      engine.input.Inject(in.event);
  }
}

}  // namespace engine
