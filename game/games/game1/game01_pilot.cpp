#include "game/games/game1/game01_pilot.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/ui_system.h"
#include "game/games/game1/g01_world.h"
#include "game/run/game_manager.h"

namespace moxel {

namespace {

// The gap centre of the nearest obstacle the bear has not passed yet (NaN when none is near).
float NextGapY(const G01_GenerateObstacles& gen, float bearX) {
  float bestX = std::numeric_limits<float>::max(), y = std::numeric_limits<float>::quiet_NaN();
  for (const auto& o : gen.obstacles()) {
    if (!o || !o->activeInHierarchy()) continue;
    const engine::Vec3 p = o->transform().position();
    if (p.x + 2.2f < bearX || p.x > bearX + 40) continue;
    if (p.x < bestX) {
      bestX = p.x;
      y = p.y;
    }
  }
  return y;
}

}  // namespace

void Game01Pilot::Look(engine::Engine& e) {
  if (manager_ && bear_ && obstacles_) return;
  if (engine::GameObject* m = e.Find("_Master")) manager_ = m->GetComponent<GameManager>();
  bear_ = e.FindWithTag("Player");
  if (engine::GameObject* g = e.Find("Obstacle Generator"))
    obstacles_ = g->GetComponent<G01_GenerateObstacles>();
}

void Game01Pilot::Act(engine::Engine& e) {
  if (fingerDown_) {
    e.input.QueueRelease();
    fingerDown_ = false;
    return;
  }
  Look(e);
  GameManager* gm = manager_.get();
  engine::GameObject* bear = bear_.get();
  if (!gm || !bear) return;
  const double now = e.time.RealNow();
  const engine::Vec2 tapPoint(e.screen.DisplayWidth() * 0.5f, e.screen.DisplayHeight() * 0.75f);
  auto tapAt = [&](engine::Vec2 p) {
    e.input.QueuePress(p);
    fingerDown_ = true;
  };
  using S = GameManager::States;
  if (gm->fsm.Is(S::Init)) {
    // Start once the ready screen has settled, like a person reading it.
    if (now > 1.8) tapAt(tapPoint);
    return;
  }
  if (gm->fsm.Is(S::GameOver)) {
    // Attract mode: once the results are counted, play again.
    if (!gm->scoreTextCalculated || now < nextAllowed_) return;
    auto* ui = e.GetSystem<engine::UiSystem>();
    engine::GameObject* restart = e.Find("Restart Button");
    if (ui && restart && restart->activeInHierarchy())
      if (auto p = ui->ScreenPointOf(*restart)) {
        tapAt(*p);
        nextAllowed_ = now + 3;
      }
    return;
  }
  if (!gm->fsm.Is(S::Play) || now < nextAllowed_) return;
  auto* body = bear->GetComponent<engine::Body2D>();
  const engine::Vec3 pos = bear->transform().position();
  const float vy = body ? body->velocity().y : 0.f;
  float target = obstacles_ ? NextGapY(*obstacles_, pos.x) : std::numeric_limits<float>::quiet_NaN();
  if (target != target) target = 10;  // no obstacle near: hold the middle height
  // Where the bear will be a moment from now; flap when that falls below the gap's lower half.
  const float lookahead = pos.y + vy * 0.12f;
  if (lookahead < target - 1.2f && vy < 4) {
    tapAt(tapPoint);
    nextAllowed_ = now + 0.16;
  }
}

}  // namespace moxel
