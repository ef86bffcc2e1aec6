#include "game/games/game1/game01_pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "game/games/game1/bear_controls_level1.h"
#include "game/games/game1/g01_bear_follower.h"
#include "game/games/game1/g01_world.h"
#include "game/run/game_manager.h"

namespace moxel {

namespace {

constexpr float kLookAhead = Game01LookAhead::kLookAhead;
constexpr float kComfort = 0.5f;       // kept from the boxes below when it can be
constexpr float kCalmAbove = 0.4f;     // kept from the boxes above on a climb it may skip
constexpr float kTight = 0.05f;        // kept when the boxes above and below both press
constexpr float kCalmBelowGap = 2.0f;  // between obstacles, climb while lower than this over a lower half

}  // namespace

Game01LookAhead::Game01LookAhead() {
  below_.reserve(64);
  above_.reserve(64);
  near_.reserve(64);
}

void Game01LookAhead::SetBoxes(const std::vector<Box>& boxes) {
  below_.clear();
  above_.clear();
  for (const Box& b : boxes) {
    const Edged e{b, b.centre.x - b.half.x, b.centre.x + b.half.x, b.centre.y - b.half.y,
                  b.centre.y + b.half.y};
    // A box with an undefined edge never touches, and would break the sort.
    if (std::isnan(e.left) || std::isnan(e.right) || std::isnan(e.bottom) || std::isnan(e.top)) continue;
    (b.below ? below_ : above_).push_back(e);
  }
  const auto byLeft = [](const Edged& a, const Edged& b) { return a.left < b.left; };
  std::sort(below_.begin(), below_.end(), byLeft);
  std::sort(above_.begin(), above_.end(), byLeft);
  near_.reserve(std::max(below_.size(), above_.size()));
}

Game01LookAhead::Shape Game01LookAhead::ShapeOf(const Flight& f) const {
  // The bear's box turned by its tilt, as the bounds of the turned box.
  const float rad = glm::radians(f.tilt);
  const float c = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
  const float ex = bearHalf.x * c + bearHalf.y * sn, ey = bearHalf.x * sn + bearHalf.y * c;
  const float cx = f.x + bearOffset.x * std::cos(rad) - bearOffset.y * std::sin(rad);
  const float cy = f.y + bearOffset.x * std::sin(rad) + bearOffset.y * std::cos(rad);
  return {{cx, cy}, {ex, ey}};
}

bool Game01LookAhead::Touches(const Box& b, const Shape& s, float margin) {
  return std::abs(s.centre.x - b.centre.x) < s.half.x + b.half.x + margin &&
         std::abs(s.centre.y - b.centre.y) < s.half.y + b.half.y + margin;
}

bool Game01LookAhead::StaysClear(Flight f, const Plan& plan, float dt) {
  const std::vector<Edged>& boxes = plan.below ? below_ : above_;
  if (boxes.empty()) return true;
  // The turned box never reaches further from the bear's point than this, whatever its tilt: a
  // box farther away on either axis is skipped before the turn is worked out.
  const float reach =
      std::abs(bearHalf.x) + std::abs(bearHalf.y) + std::abs(bearOffset.x) + std::abs(bearOffset.y);
  const float endX = f.x + kLookAhead;
  // Flaps at firstFlap and every `every` ticks after it (a division a tick costs more than the
  // rest of the tick).
  int nextFlap = plan.firstFlap;
  if (nextFlap < 0 && plan.every > 0)
    while (nextFlap < 0) nextFlap += plan.every;

  // A box is skipped, or the look ends, only where the test of every tick left would skip it for
  // sure: these bound that test's reach (`within` below) over the rest of the look, for the
  // bear's speed at most `speed`, with room for the rounding of the differences compared.
  const float step = runSpeed * dt, gdt = gravity * dt;
  const float far =
      std::abs(f.x) + std::abs(f.y) + kLookAhead + kMaxTicks * (std::abs(step) + 1.01f * kMaxTravel);
  const float pad = 0.1f + 1e-5f * far;
  const float fixed = reach + plan.margin + 0.05f + 1e-4f * far + pad;
  const auto beyond = [&](float speed) { return fixed + (speed + std::abs(gdt)) * dt; };
  const float maxSpeed = kMaxTravel / dt;
  // Behind the bear for good: it only moves on.
  const float passed = beyond(maxSpeed);
  // Flapping this often keeps it climbing between flaps: once above every box left, it stays.
  const bool climbs = plan.every > 0 && gdt > 0 && std::min(tapSpeed, maxSpeed) > (plan.every + 1) * gdt;
  const float risen = beyond(std::abs(tapSpeed));
  // With no flap to come it only falls once it falls: below every box left, it stays (an above
  // look ends when it falls faster than a flap lifts).
  const float fallen = beyond(plan.below ? maxSpeed : std::min(maxSpeed, std::abs(tapSpeed) + 2 * gdt));

  // The boxes come into reach in the order of their left edges; near_ holds those reached and not
  // yet settled (passed, or left below or above for good), top and bottom are the extremes of
  // every box not yet settled.
  near_.clear();
  size_t next = 0;
  float top = 0, bottom = 0;
  const auto span = [&] {
    top = -std::numeric_limits<float>::infinity();
    bottom = std::numeric_limits<float>::infinity();
    const auto widen = [&](const Edged& e) {
      top = std::max(top, e.top);
      bottom = std::min(bottom, e.bottom);
    };
    for (int k : near_) widen(boxes[k]);
    for (size_t k = next; k < boxes.size(); ++k) widen(boxes[k]);
  };
  span();
  bool flapped = false;
  for (int i = 0; i < kMaxTicks && f.x < endX; ++i) {
    // The engine's order: the flap, the bear's tilt from its speed, the physics step, the
    // follower's move.
    if (i == nextFlap) {
      f.vy = tapSpeed;
      f.tilt = 4;
      nextFlap = plan.every > 0 ? i + plan.every : -1;
      flapped = true;
    }
    if (f.vy < -0.05f) f.tilt = -std::min(-f.vy, 90.f);
    f.vy -= gravity * dt;
    f.vy = std::clamp(f.vy, -kMaxTravel / dt, kMaxTravel / dt);
    f.y += f.vy * dt;
    // A frame now and then runs one physics step more: keep clear of where that step would go.
    const float margin = plan.margin + (std::abs(f.vy) + gravity * dt) * dt;
    // Far above float rounding, even a long way from the origin.
    const float slack = 0.05f + 1e-4f * (std::abs(f.x) + std::abs(f.y));
    const float within = reach + margin + slack;
    while (next < boxes.size() && !(boxes[next].left - f.x >= within + pad))
      near_.push_back(static_cast<int>(next++));
    // From the next tick on (if there is one), the flight only climbs or only falls.
    const bool rising = climbs && flapped;
    const bool falling = nextFlap < 0 && gdt > 0 && f.vy <= 0;
    // The turned box once per tick, only when a box is near enough to touch it.
    bool shaped = false, gone = false;
    Shape shape;
    for (size_t k = 0; k < near_.size();) {
      const Edged& e = boxes[near_[k]];
      const Box& b = e.box;
      bool settled;
      if (std::abs(f.x - b.centre.x) >= b.half.x + within) {
        settled = step > 0 && f.x - e.right >= passed;
      } else if (std::abs(f.y - b.centre.y) >= b.half.y + within) {
        settled = (rising && f.y - e.top >= risen) || (falling && e.bottom - f.y >= fallen);
      } else {
        if (!shaped) {
          shape = ShapeOf(f);
          shaped = true;
        }
        if (Touches(b, shape, margin)) return false;
        settled = false;
      }
      if (settled) {
        near_[k] = near_.back();
        near_.pop_back();
        gone = true;
      } else {
        ++k;
      }
    }
    if (!plan.below && f.vy < -tapSpeed) return true;  // the flap is spent
    if (gone) {
      if (near_.empty() && next == boxes.size()) return true;
      span();
    }
    if ((rising && f.y - top >= risen) || (falling && bottom - f.y >= fallen)) return true;
    f.x += runSpeed * dt;
  }
  return true;
}

Game01Pilot::Game01Pilot() {
  solids_.reserve(64);
  boxes_.reserve(64);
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
    ahead_.bearOffset = box->offset();
    ahead_.bearHalf = box->size() * 0.5f;
  }
  if (auto* controls = bear->GetComponent<BearControlsLevel1>()) ahead_.tapSpeed = controls->tapForce;
  if (auto* physics = e.GetSystem<engine::Physics2DSystem>(); physics && body_)
    ahead_.gravity = -physics->gravity().y * body_->gravityScale();
  if (engine::GameObject* carrier = bear->parent())
    if (auto* follower = carrier->GetComponent<G01_BearFollower>()) ahead_.runSpeed = follower->moveSpeed;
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
  const float reach = glm::length(ahead_.bearHalf) + glm::length(ahead_.bearOffset) + 1;
  for (const Solid& s : solids_) {
    engine::GameObject* o = s.owner.get();
    if (!o || !o->activeInHierarchy()) continue;
    const engine::Vec3 p = o->transform().position();
    const Box b{{p.x + s.offset.x, p.y + s.offset.y}, s.half, s.below, s.ground};
    if (b.centre.x + b.half.x < bearX - reach || b.centre.x - b.half.x > bearX + kLookAhead) continue;
    boxes_.push_back(b);
  }
  ahead_.SetBoxes(boxes_);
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
  const Game01LookAhead::Flight now0{pos.x, pos.y, body->velocity().y,
                                     glm::degrees(2 * std::atan2(q.z, q.w))};
  GatherBoxes(pos.x);
  // A press takes a frame, its release another; a person's pace spaces them further.
  const int every = std::max(2, static_cast<int>(std::ceil(kTapSpacing / dt - 0.01f)));
  bool flap = false;
  if (!ahead_.StaysClear(now0, {1, every, true, kComfort}, dt)) {
    // Below is getting close: flap, unless the flap would hit the half above while one more
    // frame of falling is still safe.
    flap = ahead_.StaysClear(now0, {0, 0, false, kTight}, dt) ||
           !ahead_.StaysClear(now0, {1, every, true, kTight}, dt);
  } else if (now0.vy < 0) {
    // Clear of every obstacle's halves, head for the lower part of the next gap.
    bool inside = false;
    float nextTop = 0, nextX = pos.x + kLookAhead;
    const float reach = ahead_.bearHalf.x + 0.5f;
    for (const Box& b : boxes_) {
      if (b.ground) continue;
      const float x0 = b.centre.x - b.half.x, x1 = b.centre.x + b.half.x;
      if (pos.x + reach > x0 && pos.x - reach < x1) inside = true;
      if (!b.below || x1 < pos.x - reach || x0 > nextX) continue;
      nextX = x0;
      nextTop = b.centre.y + b.half.y;
    }
    const float target = nextTop + ahead_.bearHalf.y + kCalmBelowGap;
    if (!inside && nextX < pos.x + kLookAhead && pos.y + now0.vy * 0.1f < target &&
        ahead_.StaysClear(now0, {0, 0, false, kCalmAbove}, dt))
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
