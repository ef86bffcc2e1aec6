/*
 * Reports a component's liveness changes through its hooks, and forwards a behaviour's sequences
 * and scheduled calls to the engine's runners, passing the behaviour itself as owner so they can
 * be ended with it.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/fsm/state_driver.h"
#include "engine/sequence/runners.h"

namespace engine {

Transform& Component::transform() const {
  return owner_->transform();
}
// Dereferences owner_ unchecked, so it needs an attached component; constructors run too early.
Engine& Component::engine() const {
  return owner_->engine();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While a tree is being built only the flag changes; Awaken runs the hooks later.
  if (!owner_ || owner_->engine().building()) return;
  const bool live = ActiveAndEnabled();
  auto* b = As<Behaviour>(this);
  if (b && live && !b->created_) {
    // Set before the hook so that a nested enable cannot run OnCreate twice.
    b->created_ = true;
    b->OnCreate();
  }
  // Enabling under an inactive object stops here: live and live_ are both false.
  if (live == live_) return;
  live_ = live;
  OnLiveChanged(live);
  if (b) live ? b->OnActivate() : b->OnDeactivate();
}

Behaviour::~Behaviour() = default;

int Behaviour::StartSequence(Sequence sequence) {
  return engine().sequences().Start(*this, std::move(sequence));
}
void Behaviour::StopSequence(int id) {
  engine().sequences().Stop(id);
}
void Behaviour::StopAllSequences() {
  engine().sequences().StopAll(*this);
}

void Behaviour::ScheduleCall(std::function<void()> fn, float delay, float period) {
  engine().invokes().Schedule(*this, std::move(fn), delay, period);
}
void Behaviour::CancelInvokes() {
  engine().invokes().CancelAll(*this);
}
bool Behaviour::IsInvoking() const {
  return engine().invokes().Has(*this);
}

void Behaviour::TickDrivers() {
  // Indexing with a fresh size() tolerates drivers being appended during an Update.
  for (size_t i = 0; i < drivers_.size(); ++i) drivers_[i]->Update();
}

void Behaviour::GainedDriver() {
  // A driver made with its behaviour (a member) is seen when the behaviour is registered.
  if (attached()) engine().BehaviourGainedDrivers();
}

}  // namespace engine
