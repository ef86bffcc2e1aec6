#include "game/games/game2/game02_pilot.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "game/games/game2/bear_controls_level2.h"
#include "game/games/game2/level2_enemy.h"
#include "game/games/game2/projectile.h"
#include "game/run/game_manager.h"

namespace moxel {

namespace {

constexpr float kTwoPi = 2 * engine::kPi;

float Wrap(float a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// Half the bear's reach across its circle: how far in or out of it a shot can still be met.
constexpr float kReach = 0.8f;
// How far past its aim the bear may drift before it is turned back (radians): little while a
// shot comes in, more while it only waits for the next one.
constexpr float kHoverShot = 0.1f;
constexpr float kHoverWait = 0.7f;
// Real seconds between two taps at the least, as a quick thumb manages.
constexpr double kTapInterval = 0.12;

}  // namespace

void Game02Pilot::Look(engine::Engine& e) {
  if (!manager_)
    if (engine::GameObject* m = e.Find("_Master")) manager_ = m->GetComponent<GameManager>();
  if (!bear_)
    if (engine::GameObject* b = e.FindWithTag("Player")) bear_ = b->GetComponent<BearControlsLevel2>();
  if (enemies_.empty())
    e.ForEachObject([&](engine::GameObject& o) {
      if (o.parent() == nullptr)
        if (auto* enemy = o.GetComponent<Level2_Enemy>()) enemies_.emplace_back(enemy);
    });
}

void Game02Pilot::FindShots(engine::Engine& e) {
  if (shotsVersion_ == e.structureVersion()) return;
  shotsVersion_ = e.structureVersion();
  shots_.clear();
  // Shots are roots of the scene: their children need no look.
  for (const auto& root : e.scenes.active().roots()) {
    engine::GameObject& o = *root;
    if (!o.destroyRequested() && o.name() == "Projectile")
      if (auto* p = o.GetComponent<Projectile>()) shots_.emplace_back(p);
  }
}

bool Game02Pilot::ChooseAim(float& aim, bool& shot) const {
  const float range = bear_->range;
  float soonest = std::numeric_limits<float>::max();
  for (const auto& ref : shots_) {
    const Projectile* p = ref.get();
    if (!p || p->Bounce()) continue;
    const engine::Vec3 pos = p->transform().position();
    const float r = std::sqrt(pos.x * pos.x + pos.y * pos.y);
    if (r < range - kReach) continue;  // past the bear already
    const float deadline = (r - (range - kReach)) / p->speed;
    if (deadline < soonest) {
      soonest = deadline;
      aim = std::atan2(pos.y, pos.x);
    }
  }
  shot = soonest < std::numeric_limits<float>::max();
  if (shot) return true;
  // Nothing flying: wait at the enemy on the innermost ring, whose shots arrive first.
  const Level2_Enemy* nearest = nullptr;
  for (const auto& ref : enemies_)
    if (const Level2_Enemy* en = ref.get(); en && (!nearest || en->range < nearest->range)) nearest = en;
  if (!nearest) return false;
  const engine::Vec3 pos = nearest->transform().position();
  aim = std::atan2(pos.y, pos.x);
  return true;
}

void Game02Pilot::TapAt(engine::Engine& e, float x, float y) {
  finger.Press(e, {x, y});
}

void Game02Pilot::PlayRun(engine::Engine& e) {
  const engine::Vec3 pos = bear_->transform().position();
  const float angle = std::atan2(pos.y, pos.x);
  if (haveAngle_) {
    float delta = angle - lastAngle_;
    if (delta > engine::kPi) delta -= kTwoPi;
    if (delta < -engine::kPi) delta += kTwoPi;
    if (std::abs(delta) > 1e-6f) clockwise_ = delta < 0;
  }
  lastAngle_ = angle;
  haveAngle_ = true;
  FindShots(e);
  float aim = 0;
  bool shot = false;
  if (!ChooseAim(aim, shot)) return;
  aim_ = aim;
  // Arc to the aim going on as now, and going back.
  const float ahead = clockwise_ ? Wrap(angle - aim) : Wrap(aim - angle);
  const float back = kTwoPi - ahead;
  // Turn when the way back is shorter, letting the bear drift a little past a close aim.
  const double now = e.time.RealNow();
  if (back < ahead && back > (shot ? kHoverShot : kHoverWait) && now >= nextAllowed_) {
    TapAt(e, e.screen.DisplayWidth() * 0.5f, e.screen.DisplayHeight() * 0.75f);
    nextAllowed_ = now + kTapInterval;
  }
}

void Game02Pilot::Act(engine::Engine& e) {
  if (finger.Lift(e)) return;
  Look(e);
  GameManager* gm = manager_.get();
  if (!gm || !bear_) return;
  const double now = e.time.RealNow();
  if (startAfter_ < 0) startAfter_ = now + 1.8;
  using S = GameManager::States;
  if (gm->fsm.Is(S::Init)) {
    if (now > startAfter_) TapAt(e, e.screen.DisplayWidth() * 0.5f, e.screen.DisplayHeight() * 0.75f);
    return;
  }
  if (gm->fsm.Is(S::GameOver)) {
    if (auto p = AgainPress(e, gm->scoreTextCalculated, now, nextAllowed_)) TapAt(e, p->x, p->y);
    return;
  }
  if (gm->fsm.Is(S::Play)) PlayRun(e);
}

}  // namespace moxel
