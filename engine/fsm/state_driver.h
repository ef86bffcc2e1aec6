// A state machine attached to one behaviour, over an enumeration of that behaviour.
//
// Start(s) runs s's enter at once. ChangeState(n) runs the old state's exit, then n's enter,
// inside the call; asking for the current state does nothing. The current state's update runs
// once per frame tick, right after its owner's OnTick. Missing handlers are skipped. Every change
// is traced as a "state" event with printable names.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Behaviour;

class StateDriverBase {
 public:
  StateDriverBase(Behaviour& owner, std::string name, std::vector<std::string> stateNames);
  virtual ~StateDriverBase();
  StateDriverBase(const StateDriverBase&) = delete;
  StateDriverBase& operator=(const StateDriverBase&) = delete;

  const std::string& name() const { return name_; }
  bool started() const { return current_ >= 0; }
  int CurrentIndex() const { return current_; }
  std::string CurrentName() const { return NameOf(current_); }
  std::string NameOf(int state) const;
  Behaviour& owner() const { return owner_; }

  struct Handlers {
    std::function<void()> enter, update, exit;
  };

  // The owner's frame tick hook (engine internal).
  void Update();

 protected:
  void BindIndex(int state, Handlers h);
  void StartIndex(int state);
  void ChangeIndex(int state);

 private:
  void Trace(int from, int to);
  Behaviour& owner_;
  std::string name_;
  std::vector<std::string> names_;
  std::vector<Handlers> handlers_;
  int current_ = -1;
};

template <class E>
class StateDriver : public StateDriverBase {
 public:
  using StateDriverBase::Handlers;
  StateDriver(Behaviour& owner, std::string name, std::vector<std::string> stateNames)
      : StateDriverBase(owner, std::move(name), std::move(stateNames)) {}

  void Bind(E state, Handlers h) { BindIndex(static_cast<int>(state), std::move(h)); }
  void Start(E state) { StartIndex(static_cast<int>(state)); }
  void ChangeState(E state) { ChangeIndex(static_cast<int>(state)); }
  // Before Start: the enumeration's first value.
  E State() const { return static_cast<E>(CurrentIndex() < 0 ? 0 : CurrentIndex()); }
  bool Is(E state) const { return State() == state; }
};

}  // namespace engine
