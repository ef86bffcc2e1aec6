#include "game/games/game1/game01_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "game/games/game1/bear_controls_level1.h"
#include "game/games/game1/g01_bear_follower.h"
#include "game/games/game1/g01_world.h"
#include "game/run/game_manager.h"

namespace moxel {

namespace {

constexpr float kLookAhead = 36;       // units ahead of the bear: the next two obstacles
constexpr float kComfort = 0.5f;       // kept from the boxes below when it can be
constexpr float kCalmAbove = 0.4f;     // kept from the boxes above on a climb it may skip
constexpr float kTight = 0.05f;        // kept when the boxes above and below both press
constexpr float kCalmBelowGap = 2.0f;  // between obstacles, climb while lower than this over a lower half
constexpr float kMaxTravel = 2;        // units a body moves at most in one physics step
constexpr int kMaxTicks = 400;         // bound of one look into the future

}  // namespace

Game01Pilot::Game01Pilot() {
  solids_.reserve(64);
  boxes_.reserve(64);
  below_.reserve(64);
  above_.reserve(64);
}

void Game01Pilot::Look(engine::Engine& e) {
  if (manager_ && bear_ && obstacles_ && !solids_.empty()) return;
  if (engine::GameObject* m = e.Find("_Master")) manager_ = m->GetComponent<GameManager>();
  bear_ = e.FindWithTag("Player");
  if (engine::GameObject* g = e.Find("Obstacle Generator"))
    obstacles_ = g->GetComponent<G01_GenerateObstacles>();
  engine::GameObject* bear = bear_.get();
  if (!bear || !obstacles_) return;
  body_ = bear->GetComponent<engine::Body2D>();
  if (auto* box = bear->GetComponent<engine::BoxCollider2D>()) {
    bearOffset_ = box->offset();
    bearHalf_ = box->size() * 0.5f;
  }
  if (auto* controls = bear->GetComponent<BearControlsLevel1>()) tapSpeed_ = controls->tapForce;
  if (auto* physics = e.GetSystem<engine::Physics2DSystem>(); physics && body_)
    gravity_ = -physics->gravity().y * body_->gravityScale();
  if (engine::GameObject* carrier = bear->parent())
    if (auto* follower = carrier->GetComponent<G01_BearFollower>()) runSpeed_ = follower->moveSpeed;
  // The solid boxes of every pooled piece, once the pools exist; they never grow.
  solids_.clear();
  auto collect = [this](const engine::Ref<engine::GameObject>& piece, bool ground) {
    if (!piece) return;
    for (auto& c : piece->components())
      if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c.get()); box && !box->isTrigger())
        solids_.push_back({piece, box->offset(), box->size() * 0.5f, ground || box->offset().y < 0, ground});
  };
  for (auto& o : obstacles_->obstacles()) collect(o, false);
  for (auto& g : obstacles_->grounds()) collect(g, true);
}

void Game01Pilot::GatherBoxes(float bearX) {
  boxes_.clear();
  below_.clear();
  above_.clear();
  const float reach = glm::length(bearHalf_) + glm::length(bearOffset_) + 1;
  for (const Solid& s : solids_) {
    engine::GameObject* o = s.owner.get();
    if (!o || !o->activeInHierarchy()) continue;
    const engine::Vec3 p = o->transform().position();
    const Box b{{p.x + s.offset.x, p.y + s.offset.y}, s.half, s.below, s.ground};
    if (b.centre.x + b.half.x < bearX - reach || b.centre.x - b.half.x > bearX + kLookAhead) continue;
    boxes_.push_back(b);
    (b.below ? below_ : above_).push_back(b);
  }
}

Game01Pilot::Shape Game01Pilot::ShapeOf(const Flight& f) const {
  // The bear's box turned by its tilt, as the bounds of the turned box.
  const float rad = glm::radians(f.tilt);
  const float c = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
  const float ex = bearHalf_.x * c + bearHalf_.y * sn, ey = bearHalf_.x * sn + bearHalf_.y * c;
  const float cx = f.x + bearOffset_.x * std::cos(rad) - bearOffset_.y * std::sin(rad);
  const float cy = f.y + bearOffset_.x * std::sin(rad) + bearOffset_.y * std::cos(rad);
  return {{cx, cy}, {ex, ey}};
}

bool Game01Pilot::Touches(const Box& b, const Shape& s, float margin) {
  return std::abs(s.centre.x - b.centre.x) < s.half.x + b.half.x + margin &&
         std::abs(s.centre.y - b.centre.y) < s.half.y + b.half.y + margin;
}

bool Game01Pilot::StaysClear(Flight f, const Plan& plan, float dt) const {
  const std::vector<Box>& boxes = plan.below ? below_ : above_;
  // The turned box never reaches further from the bear's point than this, whatever its tilt: a
  // box farther away on either axis is skipped before the turn is worked out.
  const float reach =
      std::abs(bearHalf_.x) + std::abs(bearHalf_.y) + std::abs(bearOffset_.x) + std::abs(bearOffset_.y);
  const float endX = f.x + kLookAhead;
  // Flaps at firstFlap and every `every` ticks after it (a division a tick costs more than the
  // rest of the tick).
  int nextFlap = plan.firstFlap;
  if (nextFlap < 0 && plan.every > 0)
    while (nextFlap < 0) nextFlap += plan.every;
  for (int i = 0; i < kMaxTicks && f.x < endX; ++i) {
    // The engine's order: the flap, the bear's tilt from its speed, the physics step, the
    // follower's move.
    if (i == nextFlap) {
      f.vy = tapSpeed_;
      f.tilt = 4;
      nextFlap = plan.every > 0 ? i + plan.every : -1;
    }
    if (f.vy < -0.05f) f.tilt = -std::min(-f.vy, 90.f);
    f.vy -= gravity_ * dt;
    f.vy = std::clamp(f.vy, -kMaxTravel / dt, kMaxTravel / dt);
    f.y += f.vy * dt;
    // A frame now and then runs one physics step more: keep clear of where that step would go.
    const float margin = plan.margin + (std::abs(f.vy) + gravity_ * dt) * dt;
    // Far above float rounding, even a long way from the origin.
    const float slack = 0.05f + 1e-4f * (std::abs(f.x) + std::abs(f.y));
    const float within = reach + margin + slack;
    // The turned box once per tick, only when a box is near enough to touch it.
    bool shaped = false;
    Shape shape;
    for (const Box& b : boxes) {
      if (std::abs(f.x - b.centre.x) >= b.half.x + within || std::abs(f.y - b.centre.y) >= b.half.y + within)
        continue;
      if (!shaped) {
        shape = ShapeOf(f);
        shaped = true;
      }
      if (Touches(b, shape, margin)) return false;
    }
    if (!plan.below && f.vy < -tapSpeed_) return true;  // the flap is spent
    f.x += runSpeed_ * dt;
  }
  return true;
}

void Game01Pilot::Play(engine::Engine& e, double now) {
  engine::GameObject* bear = bear_.get();
  engine::Body2D* body = body_.get();
  if (!bear || !body || now < nextAllowed_) return;
  const float realDelta = std::max(e.time.RealDelta(), 1e-4f);
  const float dt = e.time.PhysicsStep();  // game seconds of a physics step, about one a frame
  if (e.time.Scale() <= 0 || dt <= 0) return;
  const engine::Vec3 pos = bear->transform().position();
  const engine::Quat q = bear->transform().rotation();
  const Flight now0{pos.x, pos.y, body->velocity().y, glm::degrees(2 * std::atan2(q.z, q.w))};
  GatherBoxes(pos.x);
  // A press takes a frame, its release another; a person's pace spaces them further.
  const int every = std::max(2, static_cast<int>(std::ceil(kTapSpacing / dt - 0.01f)));
  bool flap = false;
  if (!StaysClear(now0, {1, every, true, kComfort}, dt)) {
    // Below is getting close: flap, unless the flap would hit the half above while one more
    // frame of falling is still safe.
    flap = StaysClear(now0, {0, 0, false, kTight}, dt) || !StaysClear(now0, {1, every, true, kTight}, dt);
  } else if (now0.vy < 0) {
    // Clear of every obstacle's halves, head for the lower part of the next gap.
    bool inside = false;
    float nextTop = 0, nextX = pos.x + kLookAhead;
    const float reach = bearHalf_.x + 0.5f;
    for (const Box& b : boxes_) {
      if (b.ground) continue;
      const float x0 = b.centre.x - b.half.x, x1 = b.centre.x + b.half.x;
      if (pos.x + reach > x0 && pos.x - reach < x1) inside = true;
      if (!b.below || x1 < pos.x - reach || x0 > nextX) continue;
      nextX = x0;
      nextTop = b.centre.y + b.half.y;
    }
    const float target = nextTop + bearHalf_.y + kCalmBelowGap;
    if (!inside && nextX < pos.x + kLookAhead && pos.y + now0.vy * 0.1f < target &&
        StaysClear(now0, {0, 0, false, kCalmAbove}, dt))
      flap = true;
  }
  if (flap) {
    const engine::Vec2 tapPoint(e.screen.DisplayWidth() * 0.5f, e.screen.DisplayHeight() * 0.75f);
    finger.Press(e, tapPoint);
    // Frames between presses, in real seconds.
    nextAllowed_ = now + (every - 0.5) * realDelta;
  }
}

void Game01Pilot::Act(engine::Engine& e) {
  if (finger.Lift(e)) return;
  Look(e);
  GameManager* gm = manager_.get();
  if (!gm || !bear_) return;
  const double now = e.time.RealNow();
  auto tapAt = [&](engine::Vec2 p) { finger.Press(e, p); };
  using S = GameManager::States;
  if (gm->fsm.Is(S::Init)) {
    // Start once the ready screen has settled, like a person reading it.
    if (now > 1.8) tapAt({e.screen.DisplayWidth() * 0.5f, e.screen.DisplayHeight() * 0.75f});
    return;
  }
  if (gm->fsm.Is(S::GameOver)) {
    if (auto p = AgainPress(e, gm->scoreTextCalculated, now, nextAllowed_)) tapAt(*p);
    return;
  }
  if (gm->fsm.Is(S::Play)) Play(e, now);
}

}  // namespace moxel
