#include "game/games/game5/game05_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "game/games/game5/bear_controls_level5.h"
#include "game/games/game5/g05_enemies.h"
#include "game/run/game_manager.h"

namespace moxel {

namespace {
// A person needs a moment to see a cloud start: the pilot lets a new cloud grow into view this
// long (real seconds) before it swipes, less once the speed-ups make the charges short.
constexpr double kReaction = 0.3;
constexpr double kReactionShare = 0.3;  // at most this share of a charge's real duration
}  // namespace

void Game05Pilot::Look(engine::Engine& e) {
  if (manager_ && bear_ && ring_) return;
  if (engine::GameObject* m = e.Find("_Master")) manager_ = m->GetComponent<GameManager>();
  if (engine::GameObject* b = e.FindWithTag("Player")) bear_ = b->GetComponent<BearControlsLevel5>();
  if (engine::GameObject* r = e.Find("Enemy Manager")) ring_ = r->GetComponent<G05_EnemyManager>();
}

void Game05Pilot::Tap(engine::Engine& e, engine::Vec2 at) {
  e.input.QueuePress(at);
  gestureStep_ = 1;
  tapOnly_ = true;
}

int Game05Pilot::MostUrgent(engine::Engine& e) {
  const double now = e.time.RealNow();
  const auto& clouds = ring_->scripts();
  const float speed = e.time.Scale() > 0 ? e.time.Scale() : 1.f;
  const double reaction = std::min(kReaction, kReactionShare * ring_->delayForEnemyAttack / speed);
  int best = -1;
  float bestLeft = 0;
  for (size_t i = 0; i < clouds.size() && i < seenCharging_.size(); ++i) {
    G05_EnemyScript* c = clouds[i].get();
    if (!c || !c->enemyState.Is(G05_EnemyScript::EnemyStates::Charge)) {
      seenCharging_[i] = 0;
      continue;
    }
    if (seenCharging_[i] == 0) seenCharging_[i] = now;
    if (now - seenCharging_[i] < reaction) continue;
    // How far the glow has grown tells how long the cloud has left.
    const float elapsed = c->scaleChargeTween ? c->scaleChargeTween->Elapsed() : 0.f;
    const float left = c->nextStepDelay - elapsed;
    if (best < 0 || left < bestLeft) {
      best = static_cast<int>(i);
      bestLeft = left;
    }
  }
  return best;
}

void Game05Pilot::StartSwipe(engine::Engine& e, int ringIndex) {
  // Ring index 0 is straight up; the ring runs clockwise in steps of 45 degrees.
  const float degrees = 90.f - 45.f * static_cast<float>(ringIndex);
  const float rad = degrees * engine::kDeg2Rad;
  const float length = 1.5f * bear_->minSwipeLength;
  from_ = {e.screen.DisplayWidth() * 0.5f, e.screen.DisplayHeight() * 0.5f};
  to_ = from_ + engine::Vec2(std::cos(rad), -std::sin(rad)) * length;  // display y runs down
  e.input.QueuePress(from_);
  gestureStep_ = 1;
  tapOnly_ = false;
}

void Game05Pilot::Lift(engine::Engine& e) {
  if (gestureStep_ == 0) return;
  e.input.QueueRelease();
  gestureStep_ = 0;
}

void Game05Pilot::Act(engine::Engine& e) {
  if (gestureStep_ > 0) {
    // A flick: two moves over two frames, then the finger lifts.
    if (!tapOnly_ && gestureStep_ == 1) {
      e.input.QueueMove(from_ + (to_ - from_) * 0.6f);
    } else if (!tapOnly_ && gestureStep_ == 2) {
      e.input.QueueMove(to_);
    } else {
      e.input.QueueRelease();
      gestureStep_ = 0;
      return;
    }
    ++gestureStep_;
    return;
  }
  Look(e);
  GameManager* gm = manager_.get();
  if (!gm || !bear_ || !ring_) return;
  const double now = e.time.RealNow();
  using S = GameManager::States;
  if (gm->fsm.Is(S::Init)) {
    // Start once the ready screen has settled, like a person reading it.
    if (now > 1.8) Tap(e, {e.screen.DisplayWidth() * 0.5f, e.screen.DisplayHeight() * 0.75f});
    return;
  }
  if (gm->fsm.Is(S::GameOver)) {
    if (auto p = AgainPress(e, gm->scoreTextCalculated, now, nextAllowed_)) Tap(e, *p);
    return;
  }
  if (!gm->fsm.Is(S::Play)) return;
  const int target = MostUrgent(e);
  // Swipes are read only while the bear hovers at the centre.
  if (target >= 0 && bear_->fsm.Is(BearControlsLevel5::States::Idle)) StartSwipe(e, target);
}

}  // namespace moxel
