#include "game/games/game3/game03_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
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
  // The next low point comes down on the row after the one of the last low point.
  const int next = static_cast<int>(std::floor(stream_->Phase())) + 1;
  for (size_t s = 0; s < stream_->rows.size(); ++s) {
    const auto& row = stream_->rows[s];
    // The stone itself, with its small sideways offset.
    if (row && stream_->RowOf(static_cast<int>(s)) == next)
      return row->Child(0).Child(0).transform().position().x;
  }
  return 0;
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
  auto lift = [&] { return finger.Lift(e); };
  using S = GameManager::States;
  if (gm->fsm.Is(S::Init)) {
    // Start once the ready screen has settled, like a person reading it.
    if (lift() || now < sceneStart_ + 1.8 || now < nextAllowed_) return;
    fingerX_ = width * 0.5f;
    finger.Press(e, {fingerX_, fingerY});
    nextAllowed_ = now + 0.5;
    return;
  }
  if (gm->fsm.Is(S::GameOver)) {
    if (lift()) return;
    if (auto p = AgainPress(e, gm->scoreTextCalculated, now, nextAllowed_)) {
      finger.Press(e, *p);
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
  if (!finger.down()) {
    finger.Press(e, {fingerX_, fingerY});
    return;
  }
  // Frames left until the bear comes down, and in a whole bounce, at the present clock.
  float framesLeft = 1, framesPerBounce = 2;
  if (stream_ && stream_->bounce && e.time.Scale() > 0 && e.time.RealDelta() > 0) {
    const double phase = stream_->Phase();
    const double perBounce = 2.0 * stream_->bounce->def.duration / e.time.Scale() / e.time.RealDelta();
    framesPerBounce = static_cast<float>(perBounce);
    framesLeft = static_cast<float>((std::ceil(phase) - phase) * perBounce);
  }
  const float framesToArrive = std::max(1.f, framesLeft - 0.5f * framesPerBounce);
  fingerX_ += (wantX - fingerX_) / framesToArrive;
  e.input.QueueMove({fingerX_, fingerY});
}

}  // namespace moxel
