/*
 * Places the platform rows from the bounce tween's phase, calls the bear's landing at each low
 * point, shrinks its shadow as it rises and forwards a held touch to the steering. Each row's z is
 * worked out afresh from the phase, so no error builds up between rows and bounce.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/games/game3/bear_controls_level3.h"
#include "game/games/game3/g03_world.h"

namespace moxel {

void G03_PlatformStream::OnStart() {
  rowOfSlot_.assign(rows.size(), 0);
  laneOfSlot_.assign(rows.size(), 0);
  for (size_t s = 0; s < rows.size(); ++s) {
    rowOfSlot_[s] = static_cast<int>(s);
    laneOfSlot_[s] = s == 0 ? 0.f : NextLane(static_cast<int>(s));
  }
  Place(Phase());
}

// With a pass of 0.5 seconds, 2.5 seconds elapsed give 2.5: two low points passed and the bear at
// the top.
double G03_PlatformStream::Phase() const {
  if (!bounce || bounce->def.duration <= 0) return 0;
  // One bounce is two passes of the tween: up, then back down.
  return static_cast<double>(bounce->Elapsed()) / (2.0 * bounce->def.duration);
}

float G03_PlatformStream::RowZ(int row, double phase) const {
  return static_cast<float>((row - phase) * spacing);
}

float G03_PlatformStream::NextLane(int row) {
  engine::Random& rnd = engine().random;
  // With the default values row 1 steps at most 1.5, row 4 at most 4.2, and from row 10 on the cap
  // of 9 holds.
  const float widest = std::min(maxStep, firstStep + stepGrowth * static_cast<float>(row - 1));
  const float narrowest = row >= 4 ? std::min(minStep, widest) : 0.f;
  const float step = rnd.Range(narrowest, widest);
  const float side = rnd.Value() < 0.5f ? -1.f : 1.f;
  float x = lastLane_ + side * step;
  // A step past the limit is turned to the other side: from lane 4, a step of 3 outwards would
  // reach 7, so the row goes to 1.
  if (std::abs(x) > laneLimit) x = lastLane_ - side * step;
  x = std::clamp(x, -laneLimit, laneLimit);
  if (std::abs(x) < centreBand) {
    if (++nearCentre_ > centreRun) {
      const float out = rnd.Range(centreBand + 1.4f, laneLimit);
      x = x < 0 ? -out : out;
      nearCentre_ = 0;
    }
  } else {
    nearCentre_ = 0;
  }
  lastLane_ = x;
  return x;
}

void G03_PlatformStream::Place(double phase) {
  // Rows stay in order around the ring, so only the front slot needs testing; n stops the loop
  // after one full turn.
  for (size_t n = 0; n < rows.size() && RowZ(rowOfSlot_[front_], phase) < recycleZ; ++n) {
    rowOfSlot_[front_] += static_cast<int>(rows.size());
    laneOfSlot_[front_] = NextLane(rowOfSlot_[front_]);
    front_ = (front_ + 1) % rows.size();
  }
  for (size_t s = 0; s < rows.size(); ++s) {
    if (!rows[s]) continue;
    const float z = RowZ(rowOfSlot_[s], phase);
    const float sunk = riseLength > 0 ? std::clamp((z - riseZ) / riseLength, 0.f, 1.f) : 0.f;
    rows[s]->transform().SetLocalPosition({laneOfSlot_[s], -sunkDepth * sunk, z});
  }
}

void G03_PlatformStream::OnLateTick() {
  const double phase = Phase();
  if (phase == placedPhase_ || rows.empty()) return;
  const double low = std::floor(phase);
  if (static_cast<int64_t>(low) > landings_) {
    landings_ = static_cast<int64_t>(low);
    // Going from phase 4.9 to 5.2, the rows are put at exactly 5 for the landing's rays, then at
    // 5.2 for the frame.
    Place(low);
    if (bear) bear->JumpOnTouch();
  }
  Place(phase);
  placedPhase_ = phase;
}

void G03_BearShadow::OnLateTick() {
  if (body && !body->isKinematic()) {
    gameObject().SetActive(false);
    return;
  }
  const float up =
      art && height > 0 ? std::clamp(art->transform().localPosition().y / height, 0.f, 1.f) : 0.f;
  const float k = 1 - (1 - smallest) * up;
  transform().SetLocalScale({k, 1, k});
}

void G03_TouchSteering::OnTick() {
  if (area && controls && area->held()) controls->SwipeControls();
}

}  // namespace moxel
