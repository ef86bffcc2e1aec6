// Internal: the engine's schedulers of timed sequences and scheduled calls.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/sequence/sequence.h"

namespace engine {
class Behaviour;
class Time;
}  // namespace engine

namespace engine::detail {

class SequenceRunner {
 public:
  // EndOfFrame waits are released only in FrameEnd; clock, next-frame and load waits only in
  // Frame.
  enum class Phase { Frame, FrameEnd };
  explicit SequenceRunner(const Time& time) : time_(time) {}
  ~SequenceRunner();

  // Takes over the coroutine and returns an id for Stop, even if the sequence already finished in
  // its first run.
  int Start(Behaviour& owner, Sequence seq);
  void Stop(int id);
  void StopAll(const Behaviour& owner);
  // Resumes every sequence whose wait is over in this phase.
  void Update(Phase phase);
  int Count(const Behaviour& owner) const;

 private:
  struct Entry {
    Sequence::Handle h;
    Ref<Behaviour> owner;
    // Compared by address only, never dereferenced; owner tells whether the behaviour still
    // exists.
    const Behaviour* key;
    int id;
    bool stopped = false;
  };
  bool Ready(const Entry& e, Phase phase) const;
  void Resume(Entry& e);
  void Sweep();
  const Time& time_;
  // Held by pointer so an Entry stays in place while its coroutine starts others and the vector
  // grows.
  std::vector<std::unique_ptr<Entry>> entries_;
  int nextId_ = 1;
  // How many Resume calls are on the stack; Sweep does nothing unless it is 0.
  int depth_ = 0;
};

class InvokeRunner {
 public:
  explicit InvokeRunner(const Time& time) : time_(time) {}
  void Schedule(Behaviour& owner, std::function<void()> fn, float delay, float period);
  void CancelAll(const Behaviour& owner);
  bool Has(const Behaviour& owner) const;
  void Update();

 private:
  // Lives until a sweep finds it cancelled or without its owner.
  struct Entry {
    Ref<Behaviour> owner;
    const Behaviour* key;
    std::function<void()> fn;
    double due;
    float period;  // below 0: once
    bool cancelled = false;
  };
  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine::detail
