/*
 * Runs at most one pilot at a time: switching the autopilot or loading a scene drops the old pilot
 * and makes a fresh one from the factory under the active scene's name. PollEvents then gives that
 * pilot its turn, and its finger turns decisions into queued input.
 */
#include "game/autopilot/autopilot.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "game/content/game_ui/game_scene_ui_names.h"
#include "game/game.h"

namespace moxel {

void Autopilot::SetEnabled(bool on) {
  enabled_ = on;
  PickPilot();
}

void Autopilot::SceneLoaded() {
  PickPilot();
}

void Autopilot::PickPilot() {
  // Otherwise the next press, a script's or the next pilot's, would find the finger still down.
  if (pilot_) pilot_->Lift(engine_);
  pilot_.reset();
  if (!enabled_ || !engine_.scenes.HasActive()) return;
  auto it = factories_.find(engine_.scenes.ActiveName());
  // A scene without a factory has no pilot, and PollEvents then does nothing.
  if (it != factories_.end()) pilot_ = it->second();
}

void Autopilot::PollEvents() {
  if (pilot_) pilot_->Act(engine_);
}

void PilotFinger::Press(engine::Engine& e, engine::Vec2 at) {
  e.input.QueuePress(at);
  down_ = true;
}

bool PilotFinger::Lift(engine::Engine& e) {
  if (!down_) return false;
  e.input.QueueRelease();
  down_ = false;
  return true;
}

std::optional<engine::Vec2> AgainPress(engine::Engine& e, bool counted, double now, double& nextAllowed) {
  if (!counted || now < nextAllowed) return std::nullopt;
  auto* ui = e.GetSystem<engine::UiSystem>();
  engine::GameObject* restart = e.Find(ui_names::kRestartButton);
  if (!ui || !restart || !restart->activeInHierarchy()) return std::nullopt;
  auto p = ui->ScreenPointOf(*restart);
  // The wait starts only when a point was found: a press at 10 s blocks the next until 13 s, while
  // a hidden button is tried again on the next call.
  if (p) nextAllowed = now + 3;
  return p;
}

void SetAutopilot(engine::Engine& engine, bool on) {
  if (auto* a = engine.GetSystem<Autopilot>()) a->SetEnabled(on);
}

}  // namespace moxel
