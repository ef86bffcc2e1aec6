#include "game/games/game6/game06_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"
#include "game/games/game6/bear_controls_level6.h"
#include "game/games/game6/g06_world.h"
#include "game/games/game6/game06_props.h"
#include "game/run/game_manager.h"

namespace moxel {

namespace {

// Half the bear's collider plus half a cube, with a margin for the wobble and the frame steps.
constexpr float kReachX = (1.8f + Game06Sizes::kCube) / 2 + 0.35f;
constexpr float kReachZ = (1.4f + Game06Sizes::kCube) / 2 + 0.6f;
constexpr float kHorizon = 60;  // units ahead the pilot thinks about
// Widens the lane filter past rounding, so only cubes the exact test would miss are left out.
constexpr float kReachSlack = 0.01f;

}  // namespace

int Game06Pilot::FramesToHit(float x, float z, float laneX, float sideSpeed, float forwardSpeed, float dt,
                             const std::vector<Cube>& cubes, int within) {
  if (dt <= 0 || forwardSpeed <= 0) return kNever;
  const int steps = std::min(within, static_cast<int>(std::ceil(kHorizon / (forwardSpeed * dt))));
  const float side = sideSpeed * dt;
  // Once at its lane the bear stays there (a slide of no length or more moves no further).
  bool settled = x == laneX && side >= 0;
  // z only grows, so the cubes the bear has passed are a prefix of the list and those it has not
  // reached yet a suffix: only the ones between are tested, with the same comparisons.
  size_t passed = 0;
  const size_t n = cubes.size();
  // engine::MoveTowards, inline: this runs hundreds of times a frame.
  const auto slide = [&] { x = std::abs(laneX - x) <= side ? laneX : x + (laneX > x ? side : -side); };
  if (steps < 1) return kNever;
  int k = 1;
  if (!settled) slide();
  settled = x == laneX && side >= 0;
  z += forwardSpeed * dt;
  for (;;) {
    // Step k: the bear is at (x, z).
    while (passed < n && z - cubes[passed].z >= kReachZ) ++passed;
    if (passed == n) return kNever;
    if (z - cubes[passed].z <= -kReachZ) {
      // No cube is near: steps short of the nearest one change nothing but x and z.
      if (!settled) {
        const float nearest = cubes[passed].z;
        do {
          if (++k > steps) return kNever;
          slide();
          settled = x == laneX && side >= 0;
          z += forwardSpeed * dt;
        } while (!settled && z - nearest <= -kReachZ);
        continue;
      }
      // A bear that stays at x only touches the cubes within reach of x: none left, none touched.
      size_t near = passed;
      while (near < n && !(std::abs(x - cubes[near].x) < kReachX)) ++near;
      if (near == n) return kNever;
      while (z - cubes[near].z <= -kReachZ) {
        if (++k > steps) return kNever;
        z += forwardSpeed * dt;
      }
    }
    for (size_t i = passed; i < n; ++i) {
      const float dz = z - cubes[i].z;
      if (dz <= -kReachZ) break;
      if (std::abs(x - cubes[i].x) < kReachX && std::abs(dz) < kReachZ) return k;
    }
    if (++k > steps) return kNever;
    if (!settled) {
      slide();
      settled = x == laneX && side >= 0;
    }
    z += forwardSpeed * dt;
  }
}

void Game06Pilot::Look(engine::Engine& e) {
  if (!manager_)
    if (engine::GameObject* m = e.Find("_Master")) manager_ = m->GetComponent<GameManager>();
  if (!bear_)
    if (engine::GameObject* b = e.FindWithTag("Player")) bear_ = b->GetComponent<BearControlsLevel6>();
  if (!frame_)
    if (engine::GameObject* f = e.Find("Slide Frame")) frame_ = f->GetComponent<G06_MainSceneManager>();
  if (!obstacles_)
    if (engine::GameObject* o = e.Find("Obstacle Manager"))
      obstacles_ = o->GetComponent<G06_ObstacleManager>();
  if (obstacles_ && solids_.size() != obstacles_->obstacles().size()) {
    solids_.clear();
    for (const auto& cube : obstacles_->obstacles())
      solids_.emplace_back(cube ? cube->GetComponent<engine::BoxCollider>() : nullptr);
    ahead_.reserve(solids_.size());
    inReach_.reserve(solids_.size());
  }
}

const std::vector<Game06Pilot::Cube>& Game06Pilot::InReach(float x, float laneX, float sideStep) {
  // The bear only slides between x and laneX: cubes further aside than its reach are never met.
  if (!(sideStep >= 0)) return ahead_;
  const float lo = std::min(x, laneX) - kReachX - kReachSlack,
              hi = std::max(x, laneX) + kReachX + kReachSlack;
  inReach_.clear();
  for (const Cube& c : ahead_)
    if (c.x > lo && c.x < hi) inReach_.push_back(c);
  return inReach_;
}

void Game06Pilot::Act(engine::Engine& e) {
  if (finger.Lift(e)) return;
  Look(e);
  GameManager* gm = manager_.get();
  BearControlsLevel6* bear = bear_.get();
  if (!gm || !bear) return;
  const double now = e.time.RealNow();
  auto tapAt = [&](engine::Vec2 p) { finger.Press(e, p); };
  const engine::Vec2 tapPoint(e.screen.DisplayWidth() * 0.5f, e.screen.DisplayHeight() * 0.55f);
  using S = GameManager::States;
  if (gm->fsm.Is(S::Init)) {
    if (now > 1.8) tapAt(tapPoint);  // once the ready screen has settled, like a person reading it
    return;
  }
  if (gm->fsm.Is(S::GameOver)) {
    if (auto p = AgainPress(e, gm->scoreTextCalculated, now, nextAllowed_)) tapAt(*p);
    return;
  }
  if (!gm->fsm.Is(S::Play) || !obstacles_ || !frame_) return;
  const engine::Vec3 local = bear->transform().localPosition();
  const float z = bear->transform().position().z;
  ahead_.clear();
  const auto& cubes = obstacles_->obstacles();
  for (size_t i = 0; i < cubes.size() && i < solids_.size(); ++i) {
    engine::GameObject* cube = cubes[i].get();
    if (!cube || !cube->activeInHierarchy() || !solids_[i] || !solids_[i]->enabled()) continue;
    const engine::Vec3 p = cube->transform().position();
    if (p.z + kReachZ < z || p.z > z + kHorizon + kReachZ) continue;
    ahead_.push_back({p.x, p.z});
  }
  std::sort(ahead_.begin(), ahead_.end(), [](const Cube& a, const Cube& b) { return a.z < b.z; });
  // The coming frame is as long as the last one; a tap now takes effect in it.
  const float dt = e.time.Delta();
  const float speed = frame_->moveSpeed, side = bear->bearSpeed, lane = bear->targetXPos;
  const int stay = FramesToHit(local.x, z, lane, side, speed, dt, InReach(local.x, lane, side * dt));
  if (stay == kNever) return;
  // Only whether the other lane meets a cube no later than this one matters.
  const int turn = FramesToHit(local.x, z, -lane, side, speed, dt, InReach(local.x, -lane, side * dt), stay);
  if (turn > stay) tapAt(tapPoint);
}

}  // namespace moxel
