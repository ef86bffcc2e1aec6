#include "game/games/game4/game04_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "game/games/game4/bear_controls_level4.h"
#include "game/games/game4/g04_world.h"
#include "game/run/game_manager.h"

namespace moxel {

namespace {

constexpr float kHorizon = 1.5f;  // scaled seconds looked ahead

using Pair = Game04Pilot::Pair;
using World = Game04Pilot::World;

bool Dead(const World& w, const Game04Pilot::Margins& m, float cy) {
  if (cy < w.viewY - w.viewHalf + m.bottom || cy > w.viewY + w.viewHalf - m.top) return true;
  for (int i = 0; i < w.count; ++i) {
    const Pair& p = w.pairs[i];
    if (std::abs(cy - p.y) < p.halfBand + w.radius + m.band && std::abs(p.x) > p.halfGap - w.radius - m.side)
      return true;
  }
  return false;
}

void Swing(Pair& p, float dt) {
  const float turn = p.right ? p.limit : -p.limit;
  p.x = engine::MoveTowards(p.x, turn, p.speed * dt);
  if (std::abs(turn - p.x) <= std::abs(p.snap)) {
    p.x = turn;
    p.right = !p.right;
  }
}

int Passed(const World& w, float cy) {
  int n = 0;
  for (int i = 0; i < w.count; ++i)
    if (w.pairs[i].y + w.pairs[i].halfBand < cy - w.radius) ++n;
  return n;
}

// The holding policy: a hop whenever its apex stays under the next pair (and inside the view), so
// the bear climbs quickly to just below the pair and hangs there; and a hop when it is about to
// land on the pair below or drop out of the view.
bool HoldWants(const World& w, float cy, float vy) {
  const float apex = w.tapForce * w.tapForce / (2 * w.gravity);
  // Hops stay under the score at the top of the screen, as a person would fly.
  float ceiling = w.viewY + w.viewSpeed * (w.tapForce / w.gravity) + w.viewHalf - 7.0f;
  float floor = w.viewY - w.viewHalf + 2.0f;
  for (int i = 0; i < w.count; ++i) {
    const Pair& p = w.pairs[i];
    if (p.y + p.halfBand > cy - w.radius)
      ceiling = std::min(ceiling, p.y - p.halfBand - w.radius - 0.6f);
    else
      floor = std::max(floor, p.y + p.halfBand + w.radius + 1.0f);
  }
  return cy <= ceiling - apex || cy + vy * w.dt * 3 <= floor;
}

}  // namespace

void Game04Pilot::Foresee(const World& now, int horizon, std::vector<World>& timeline) {
  timeline.resize(static_cast<size_t>(std::max(horizon, 0)) + 1);
  timeline[0] = now;
  for (size_t f = 1; f < timeline.size(); ++f) {
    World& w = timeline[f];
    w = timeline[f - 1];
    for (int i = 0; i < w.count; ++i) Swing(w.pairs[i], w.dt);
    w.viewY += w.viewSpeed * w.dt;
  }
}

Game04Pilot::Outcome Game04Pilot::Rollout(const std::vector<World>& timeline, const Margins& margins, float y,
                                          float vy, bool tapNow, int sinceTap) {
  Outcome o;
  const int horizon = static_cast<int>(timeline.size()) - 1;
  const World& start = timeline[0];
  const int before = Passed(start, y + start.offset);
  for (int f = 0; f < horizon; ++f) {
    const World& w = timeline[f];
    bool tap = f == 0 ? tapNow : HoldWants(w, y + w.offset, vy);
    if (tap && f > 0 && sinceTap < w.spacingFrames) tap = false;
    if (tap) {
      vy = w.tapForce;
      sinceTap = 0;
    } else {
      ++sinceTap;
    }
    vy -= w.gravity * w.dt;
    y += vy * w.dt;
    if (Dead(w, margins, y + w.offset)) {
      o.alive = false;
      o.frames = f;
      break;
    }
    o.frames = f + 1;
    // Swinging moves the pairs across, never up or down: any frame's pairs count the passes.
    if (o.passFrame > horizon && Passed(w, y + w.offset) > before) o.passFrame = f;
  }
  o.passed = Passed(start, y + start.offset) - before;
  return o;
}

void Game04Pilot::Look(engine::Engine& e) {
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
  w.spacingFrames = 7;
  w.gravity = gravity_;
  w.tapForce = controls_->tapForce;
  w.radius = circle_->radius();
  w.offset = circle_->offset().y;
  w.viewSpeed = frame_->speed;
  const engine::Vec3 cam = camera_->transform().position();
  w.viewY = cam.y;
  w.viewHalf = std::abs(cam.z) * std::tan(camera_->fieldOfView * 0.5f * 3.14159265f / 180);
  for (int i = 0; i < watchedCount_; ++i) {
    const Watched& p = watched_[i];
    if (!p.pair || !p.swing || !p.gap || !p.pair->activeInHierarchy()) continue;
    const engine::Vec3 pos = p.pair->transform().position();
    const engine::Vec2 size = p.gap->size();
    w.pairs[w.count++] = {pos.x,
                          pos.y,
                          size.x / 2,
                          size.y / 2,
                          p.swing->targetPosX,
                          p.swing->speed,
                          p.swing->lerpBreakerValue,
                          p.swing->goesRight};
  }
  const float y = bear_->transform().position().y;
  const float vy = body_->velocity().y;
  const int horizon = static_cast<int>(kHorizon / w.dt + 0.5f);
  // The pairs swing and the view climbs the same way whatever the bear does: foreseen once.
  Foresee(w, horizon, timeline_);
  const Outcome tap = Rollout(timeline_, w.margins, y, vy, true, sinceTap_);
  const Outcome wait = Rollout(timeline_, w.margins, y, vy, false, sinceTap_);
  // A pair passed too near the view's top leaves no room to hop over it afterwards.
  const float apex = w.tapForce * w.tapForce / (2 * w.gravity);
  float nextY = 1e9f;
  for (int i = 0; i < w.count; ++i)
    if (w.pairs[i].y + w.pairs[i].halfBand > y + w.offset - w.radius) nextY = std::min(nextY, w.pairs[i].y);
  const float roomTop = w.viewY + w.viewHalf + w.viewSpeed * (w.tapForce / w.gravity) - w.margins.top - 1;
  const bool mayPass = nextY + 0.6f + w.radius + 1 + apex < roomTop;
  if (tap.alive && (!wait.alive || ((mayPass || tap.passFrame < 20) && tap.passFrame < wait.passFrame)))
    return true;
  if (!tap.alive && wait.alive) return false;
  if (tap.alive) return HoldWants(w, y + w.offset, vy);
  // Both look lost with the safety margins: judge by the bare shapes.
  const Margins bare{.side = 0, .band = 0, .top = -0.5f, .bottom = -0.3f};
  const Outcome bareTap = Rollout(timeline_, bare, y, vy, true, sinceTap_);
  const Outcome bareWait = Rollout(timeline_, bare, y, vy, false, sinceTap_);
  if (bareTap.alive != bareWait.alive) return bareTap.alive;
  return bareTap.frames > bareWait.frames + 2;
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
    sinceTap_ = 0;
  }
}

}  // namespace moxel
