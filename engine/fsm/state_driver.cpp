/*
 * Runs a state machine whose states are plain indices into a table of handlers. A driver enters
 * itself in its owner's list when built and takes itself out when destroyed, so the owner must
 * outlive it. A state change and the per-frame update both skip indices outside the table and
 * handlers left empty.
 */
#include "engine/fsm/state_driver.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

StateDriverBase::StateDriverBase(Behaviour& owner, std::string name, std::vector<std::string> stateNames)
    : owner_(owner), name_(std::move(name)), names_(std::move(stateNames)), handlers_(names_.size()) {
  owner_.drivers_.push_back(this);
  owner_.GainedDriver();
}

StateDriverBase::~StateDriverBase() {
  auto& d = owner_.drivers_;
  d.erase(std::remove(d.begin(), d.end(), this), d.end());
}

std::string StateDriverBase::NameOf(int state) const {
  if (state < 0) return "";
  // A state past the given names prints as its number: with two names, state 5 gives "5".
  if (state < static_cast<int>(names_.size())) return names_[state];
  return std::to_string(state);
}

void StateDriverBase::BindIndex(int state, Handlers h) {
  // The table starts with one entry per name and grows for a higher index; state must not be
  // negative.
  if (state >= static_cast<int>(handlers_.size())) handlers_.resize(state + 1);
  handlers_[state] = std::move(h);
}

void StateDriverBase::Trace(int from, int to) {
  Engine& e = owner_.engine();
  if (!e.trace.Enabled()) return;
  nlohmann::json f = {{"object", owner_.gameObject().name()}, {"driver", name_}, {"to", NameOf(to)}};
  f["from"] = from < 0 ? nlohmann::json(nullptr) : nlohmann::json(NameOf(from));
  e.trace.Emit("state", std::move(f));
}

// Does not compare with the current state, so starting the running state again runs its exit and
// enter once more. The exit handler still sees the old index; the enter handler sees the new one,
// after the change was traced.
void StateDriverBase::StartIndex(int state) {
  const int from = current_;
  if (from >= 0 && from < static_cast<int>(handlers_.size()) && handlers_[from].exit) handlers_[from].exit();
  current_ = state;
  Trace(from, state);
  if (state < static_cast<int>(handlers_.size()) && handlers_[state].enter) handlers_[state].enter();
}

void StateDriverBase::ChangeIndex(int state) {
  if (state == current_) return;
  StartIndex(state);
}

void StateDriverBase::Update() {
  if (current_ >= 0 && current_ < static_cast<int>(handlers_.size()) && handlers_[current_].update)
    handlers_[current_].update();
}

}  // namespace engine
