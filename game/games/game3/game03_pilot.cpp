#include "game/games/game3/game03_pilot.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/games/game3/g03_world.h"
#include "game/run/game_manager.h"

namespace moxel {

void Game03Pilot::Look(engine::Engine& e) {
  if (manager_ && stream_) return;
  if (engine::GameObject* m = e.Find("_Master")) manager_ = m->GetComponent<GameManager>();
  if (engine::GameObject* p = e.Find("Platforms")) stream_ = p->GetComponent<G03_PlatformStream>();
}

float Game03Pilot::NextStoneX() const {
  if (!stream_) return 0;
  // The nearest row still ahead of the bear is the one the next low point meets.
  float bestZ = std::numeric_limits<float>::max(), x = 0;
  for (const auto& row : stream_->rows) {
    if (!row) continue;
    const engine::Vec3 p = row->transform().position();
    if (p.z <= 0.05f || p.z >= bestZ) continue;
    bestZ = p.z;
    // The stone itself, with its small sideways offset.
    x = row->Child(0).Child(0).transform().position().x;
  }
  return x;
}

void Game03Pilot::Act(engine::Engine& e) {
  Look(e);
  GameManager* gm = manager_.get();
  if (!gm) return;
  const double now = e.time.RealNow();
  if (sceneStart_ < 0) sceneStart_ = now;
  const float width = static_cast<float>(e.screen.DisplayWidth());
  const float height = static_cast<float>(e.screen.DisplayHeight());
  const float fingerY = height * 0.72f;
  auto lift = [&] {
    if (!fingerDown_) return false;
    e.input.QueueRelease();
    fingerDown_ = false;
    return true;
  };
  using S = GameManager::States;
  if (gm->fsm.Is(S::Init)) {
    // Start once the ready screen has settled, like a person reading it.
    if (lift() || now < sceneStart_ + 1.8 || now < nextAllowed_) return;
    fingerX_ = width * 0.5f;
    e.input.QueuePress({fingerX_, fingerY});
    fingerDown_ = true;
    nextAllowed_ = now + 0.5;
    return;
  }
  if (gm->fsm.Is(S::GameOver)) {
    // Attract mode: once the results are counted, play again.
    if (lift() || !gm->scoreTextCalculated || now < nextAllowed_) return;
    auto* ui = e.GetSystem<engine::UiSystem>();
    engine::GameObject* restart = e.Find("Restart Button");
    if (ui && restart && restart->activeInHierarchy())
      if (auto p = ui->ScreenPointOf(*restart)) {
        e.input.QueuePress(*p);
        fingerDown_ = true;
        nextAllowed_ = now + 3;
      }
    return;
  }
  if (!gm->fsm.Is(S::Play)) {
    lift();
    return;
  }
  // Where the stone will be when it reaches the bear, as the camera shows it.
  float wantX = width * 0.5f;
  if (engine::Camera* cam = engine::Camera::Main(e)) wantX = cam->WorldToScreenPoint({NextStoneX(), 0, 0}).x;
  wantX = std::clamp(wantX, 0.f, width);
  if (!fingerDown_) {
    e.input.QueuePress({fingerX_, fingerY});
    fingerDown_ = true;
    return;
  }
  const float step = kFingerSpeed * width * e.time.RealDelta();
  fingerX_ += std::clamp(wantX - fingerX_, -step, step);
  e.input.QueueMove({fingerX_, fingerY});
}

}  // namespace moxel
