/*
 * Plays game 4 by itself: on each call it finds the scene's parts, reads the state of the run and
 * presses the screen when a tap is due. Act drives it all: it has Look fill the cached references,
 * handles the ready and game-over screens, and during play asks Decide. Decide copies the live
 * scene into a plain World and hands that to the look-ahead. The Ready check has to come before
 * Decide, which uses the references unchecked.
 */
#include "game/games/game4/game04_pilot.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "game/games/game4/bear_controls_level4.h"
#include "game/games/game4/g04_world.h"
#include "game/run/game_manager.h"

namespace moxel {

void Game04Pilot::Look(engine::Engine& e) {
  // An empty pool counts as not found yet, so the whole search runs again on each call until at
  // least one pair is listed.
  if (Ready() && watchedCount_ > 0) return;
  if (engine::GameObject* m = e.Find("_Master")) manager_ = m->GetComponent<GameManager>();
  bear_ = e.FindWithTag("Player");
  if (bear_) {
    body_ = bear_->GetComponent<engine::Body2D>();
    controls_ = bear_->GetComponent<BearControlsLevel4>();
    circle_ = bear_->GetComponent<engine::CircleCollider2D>();
  }
  if (engine::GameObject* s = e.Find("Obstacle Spawn")) spawn_ = s->GetComponent<G04_ObstacleSpawn>();
  if (engine::GameObject* f = e.Find("Climbing Frame")) frame_ = f->GetComponent<G04_MainScene>();
  camera_ = engine::Camera::Main(e);
  // The strength of the bear's fall: 9.81 times a gravity scale of 5 gives about 49 units/s².
  if (auto* physics = e.GetSystem<engine::Physics2DSystem>(); physics && body_)
    gravity_ = std::abs(physics->gravity().y) * body_->gravityScale();
  watchedCount_ = 0;
  if (spawn_)
    for (const auto& pair : spawn_->obstacles) {
      if (!pair || watchedCount_ == static_cast<int>(watched_.size())) break;
      watched_[watchedCount_++] = {pair, pair->GetComponent<G04_ObstacleObjScript>(),
                                   pair->GetComponent<engine::BoxCollider2D>()};
    }
}

bool Game04Pilot::Decide(engine::Engine& e) {
  World w;
  const float scale = e.time.Scale() > 0 ? e.time.Scale() : 1;
  w.dt = scale / 60;
  // Must match the wait in Act, or the look-ahead would plan with taps that Act does not allow.
  w.spacingFrames = 7;
  w.gravity = gravity_;
  w.tapForce = controls_->tapForce;
  w.radius = circle_->radius();
  w.offset = circle_->offset().y;
  w.viewSpeed = frame_->speed;
  const engine::Vec3 cam = camera_->transform().position();
  w.viewY = cam.y;
  // Half the visible height at z = 0: from 90 units away at 27 degrees it is 90 * tan(13.5°),
  // about 21.6.
  w.viewHalf = std::abs(cam.z) * std::tan(camera_->fieldOfView * 0.5f * 3.14159265f / 180);
  for (int i = 0; i < watchedCount_; ++i) {
    const Watched& p = watched_[i];
    if (!p.pair || !p.swing || !p.gap || !p.pair->activeInHierarchy()) continue;
    const engine::Vec3 pos = p.pair->transform().position();
    const engine::Vec2 size = p.gap->size();
    // Skipped pairs make count fall behind i, so the pool index goes along to identify the pair.
    w.pairs[w.count++] = {pos.x,
                          pos.y,
                          size.x / 2,
                          size.y / 2,
                          p.swing->targetPosX,
                          p.swing->speed,
                          p.swing->lerpBreakerValue,
                          p.swing->goesRight,
                          i};
  }
  const float y = bear_->transform().position().y;
  const float vy = body_->velocity().y;
  const bool tap = look_.Decide(w, y, vy, sinceTap_, e.time.Frame());
  if (afreshDifferences && Game04Lookahead::DecideAfresh(w, y, vy, sinceTap_, timeline_) != tap)
    ++*afreshDifferences;
  return tap;
}

void Game04Pilot::Act(engine::Engine& e) {
  ++sinceTap_;
  if (finger.Lift(e)) return;
  Look(e);
  GameManager* gm = manager_.get();
  if (!gm || !Ready()) return;
  const double now = e.time.RealNow();
  const engine::Vec2 tapPoint(e.screen.DisplayWidth() * 0.5f, e.screen.DisplayHeight() * 0.7f);
  auto tapAt = [&](engine::Vec2 p) { finger.Press(e, p); };
  using S = GameManager::States;
  if (gm->fsm.Is(S::Init)) {
    if (now > 1.8) tapAt(tapPoint);  // once the ready screen has settled
    return;
  }
  if (gm->fsm.Is(S::GameOver)) {
    if (auto p = AgainPress(e, gm->scoreTextCalculated, now, nextAllowed_)) tapAt(*p);
    return;
  }
  if (!gm->fsm.Is(S::Play) || sinceTap_ < 7) return;
  if (!controls_->firstFlyDone()) return;  // the first flap comes by itself
  if (Decide(e)) {
    tapAt(tapPoint);
    // Only taps in flight restart the count. Act adds one before its test, so the seventh call
    // after a tap is the first that may tap again.
    sinceTap_ = 0;
  }
}

}  // namespace moxel
