#include "game/games/game4/game04_lookahead.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/math.h"

namespace moxel {

namespace {

constexpr float kHorizon = 1.5f;  // scaled seconds looked ahead

using Pair = Game04Lookahead::Pair;
using World = Game04Lookahead::World;
using Margins = Game04Lookahead::Margins;
using Outcome = Game04Lookahead::Outcome;

// When both plans look lost with the safety margins, the bare shapes judge.
constexpr Margins kBare{.side = 0, .band = 0, .top = -0.5f, .bottom = -0.3f};

// Bit for bit: what was foreseen from one input serves only that very input.
bool Same(float a, float b) {
  uint32_t ua = 0, ub = 0;
  std::memcpy(&ua, &a, sizeof a);
  std::memcpy(&ub, &b, sizeof b);
  return ua == ub;
}

bool SameRules(const World& a, const World& b) {
  return Same(a.gravity, b.gravity) && Same(a.tapForce, b.tapForce) && Same(a.radius, b.radius) &&
         Same(a.offset, b.offset) && Same(a.dt, b.dt) && Same(a.viewSpeed, b.viewSpeed) &&
         Same(a.viewHalf, b.viewHalf) && a.spacingFrames == b.spacingFrames &&
         Same(a.margins.side, b.margins.side) && Same(a.margins.band, b.margins.band) &&
         Same(a.margins.top, b.margins.top) && Same(a.margins.bottom, b.margins.bottom);
}

// Everything of a pair but where it is in its swing.
bool SameShape(const Pair& a, const Pair& b) {
  return Same(a.y, b.y) && Same(a.halfGap, b.halfGap) && Same(a.halfBand, b.halfBand) &&
         Same(a.limit, b.limit) && Same(a.speed, b.speed) && Same(a.snap, b.snap);
}

void Swing(float& x, bool& right, const Pair& shape, float dt) {
  const float turn = right ? shape.limit : -shape.limit;
  x = engine::MoveTowards(x, turn, shape.speed * dt);
  if (std::abs(turn - x) <= std::abs(shape.snap)) {
    x = turn;
    right = !right;
  }
}

bool Dead(const World& w, const Margins& m, float cy) {
  if (cy < w.viewY - w.viewHalf + m.bottom || cy > w.viewY + w.viewHalf - m.top) return true;
  for (int i = 0; i < w.count; ++i) {
    const Pair& p = w.pairs[i];
    if (std::abs(cy - p.y) < p.halfBand + w.radius + m.band && std::abs(p.x) > p.halfGap - w.radius - m.side)
      return true;
  }
  return false;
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

constexpr int kNoPass = Game04Lookahead::kNoPass;

// The decision between the two plans; play(safe, tap, stop) plays one with the safety margins or
// the bare shapes. A plan may stop at frame `stop` when it has passed no pair by then: it then
// reads as alive and passing nothing, and the decision comes out as if it had been played on.
template <class PlayFn>
bool Choose(const World& w, float y, float vy, PlayFn&& play) {
  const Outcome wait = play(true, false, kNoPass);
  // A pair passed too near the view's top leaves no room to hop over it afterwards.
  const float apex = w.tapForce * w.tapForce / (2 * w.gravity);
  float nextY = 1e9f;
  for (int i = 0; i < w.count; ++i)
    if (w.pairs[i].y + w.pairs[i].halfBand > y + w.offset - w.radius) nextY = std::min(nextY, w.pairs[i].y);
  const float roomTop = w.viewY + w.viewHalf + w.viewSpeed * (w.tapForce / w.gravity) - w.margins.top - 1;
  const bool mayPass = nextY + 0.6f + w.radius + 1 + apex < roomTop;
  // With the wait alive and the holding policy against a hop now, a tap that passes no pair before
  // the wait does (or by frame 20 when passing leaves no room) is not taken, dead or alive.
  const int stop = wait.alive && !HoldWants(w, y + w.offset, vy)
                       ? std::min(wait.passFrame, mayPass ? kNoPass : 20)
                       : kNoPass;
  const Outcome tap = play(true, true, stop);
  if (tap.alive && (!wait.alive || ((mayPass || tap.passFrame < 20) && tap.passFrame < wait.passFrame)))
    return true;
  if (!tap.alive && wait.alive) return false;
  if (tap.alive) return HoldWants(w, y + w.offset, vy);
  // Both look lost with the safety margins: judge by the bare shapes.
  const Outcome bareTap = play(false, true, kNoPass);
  const Outcome bareWait = play(false, false, kNoPass);
  if (bareTap.alive != bareWait.alive) return bareTap.alive;
  return bareTap.frames > bareWait.frames + 2;
}

}  // namespace

// Shapes hold the same tests as Dead, Passed and HoldWants above with every sum that stays fixed
// over a decision worked out once, so each comparison sees the very same floats. The pairs are
// sorted by the tops of their bands: the pairs under the bear are a first run of them, whose count
// is the pairs passed, and the holding policy's nearest ceiling and floor are kept for every run.
// The heights whose distance to a pair is under its band form one run of floats (the difference
// only grows with the height), found exactly, so a frame looks only at the pairs holding the bear.
void Game04Lookahead::Shapes::Set(const World& w, const Margins& m, int frames, bool worldMargins) {
  safe = worldMargins;
  count = w.count;
  spacing = w.spacingFrames;
  horizon = frames;
  radius = w.radius;
  offset = w.offset;
  dt = w.dt;
  fall = w.gravity * w.dt;
  tapForce = w.tapForce;
  apex = w.tapForce * w.tapForce / (2 * w.gravity);
  lift = w.viewSpeed * (w.tapForce / w.gravity);
  viewHalf = w.viewHalf;
  bottom = m.bottom;
  roof = m.top;
  std::array<int, kMaxPairs> order{};
  auto topOf = [&](int i) { return w.pairs[i].y + w.pairs[i].halfBand; };
  for (int i = 0; i < count; ++i) {
    int j = i;
    for (; j > 0 && topOf(i) < topOf(order[j - 1]); --j) order[j] = order[j - 1];
    order[j] = i;
  }
  std::array<float, kMaxPairs> under{}, over{}, lo{}, hi{};
  edge[0] = -std::numeric_limits<float>::infinity();
  edge[count + 1] = std::numeric_limits<float>::infinity();
  std::array<float, 2 * kMaxPairs> marks{};
  int markCount = 0;
  const float inf = std::numeric_limits<float>::infinity();
  for (int i = 0; i < count; ++i) {
    const Pair& p = w.pairs[order[i]];
    slot[i] = p.slot;
    edge[i + 1] = p.y + p.halfBand;
    under[i] = p.y - p.halfBand - w.radius - 0.6f;
    over[i] = p.y + p.halfBand + w.radius + 1.0f;
    gap[i] = p.halfGap - w.radius - m.side;
    const float band = p.halfBand + w.radius + m.band;
    auto inBand = [&](float cy) { return std::abs(cy - p.y) < band; };
    lo[i] = inf;
    hi[i] = -inf;
    if (!inBand(p.y)) continue;
    float a = p.y - band, b = p.y + band;
    while (inBand(std::nextafter(a, -inf))) a = std::nextafter(a, -inf);
    while (!inBand(a)) a = std::nextafter(a, inf);
    while (inBand(std::nextafter(b, inf))) b = std::nextafter(b, inf);
    while (!inBand(b)) b = std::nextafter(b, -inf);
    lo[i] = a;
    hi[i] = b;
    marks[markCount++] = a;
    marks[markCount++] = std::nextafter(b, inf);
  }
  std::sort(marks.begin(), marks.begin() + markCount);
  segments = 1;
  segmentFrom[0] = -inf;
  for (int i = 0; i < markCount; ++i)
    if (marks[i] > segmentFrom[segments - 1]) segmentFrom[segments++] = marks[i];
  for (int s = 0; s < segments; ++s) {
    segmentPairs[s] = 0;
    for (int i = 0; i < count; ++i)
      if (lo[i] <= segmentFrom[s] && segmentFrom[s] <= hi[i]) segmentPairs[s] |= 1u << i;
  }
  segmentFrom[segments] = inf;
  floorUnder[0] = -inf;
  for (int i = 0; i < count; ++i) floorUnder[i + 1] = std::max(floorUnder[i], over[i]);
  ceilingOver[count] = inf;
  for (int i = count - 1; i >= 0; --i) ceilingOver[i] = std::min(ceilingOver[i + 1], under[i]);
}

// The run of heights that cy lies in, moved on from run s.
[[gnu::always_inline]] inline int Game04Lookahead::Shapes::Segment(float cy, int s) const {
  while (segmentFrom[s + 1] <= cy) ++s;
  while (segmentFrom[s] > cy) --s;
  return s;
}

[[gnu::always_inline]] inline bool Game04Lookahead::Shapes::Dead(const Row& r, float cy, int& segment) const {
  const float low = safe ? r.low : r.viewY - viewHalf + bottom;
  const float high = safe ? r.high : r.viewY + viewHalf - roof;
  if (cy < low || cy > high) return true;
  segment = Segment(cy, segment);
  for (uint32_t held = segmentPairs[segment], i = 0; held; held >>= 1, ++i)
    if ((held & 1) && std::abs(r.x[slot[i]]) > gap[i]) return true;
  return false;
}

// The pairs whose band tops lie under t (cy - radius), moved on from the count for a nearby t.
[[gnu::always_inline]] inline int Game04Lookahead::Shapes::Under(float t, int n) const {
  while (edge[n + 1] < t) ++n;
  while (!(edge[n] < t)) --n;
  return n;
}

// under: Under(cy - radius). Pairs with band tops at t itself count as below, as in HoldWants.
[[gnu::always_inline]] inline bool Game04Lookahead::Shapes::HoldWants(const Row& r, float cy, float vy,
                                                                      int under) const {
  const float t = cy - radius;
  while (!(edge[under + 1] > t)) ++under;
  // Min and max pick one of their floats: the nearest of a run is the nearest of its members.
  const float ceiling = std::min(r.ceiling, ceilingOver[under]);
  const float floor = std::max(r.floor, floorUnder[under]);
  return cy <= ceiling - apex || cy + vy * dt * 3 <= floor;
}

int Game04Lookahead::Horizon(const World& now) {
  return static_cast<int>(kHorizon / now.dt + 0.5f);
}

void Game04Lookahead::Foresee(const World& now, int horizon, std::vector<World>& timeline) {
  timeline.resize(static_cast<size_t>(std::max(horizon, 0)) + 1);
  timeline[0] = now;
  for (size_t f = 1; f < timeline.size(); ++f) {
    World& w = timeline[f];
    w = timeline[f - 1];
    for (int i = 0; i < w.count; ++i) Swing(w.pairs[i].x, w.pairs[i].right, w.pairs[i], w.dt);
    w.viewY += w.viewSpeed * w.dt;
  }
}

Outcome Game04Lookahead::Rollout(const std::vector<World>& timeline, const Margins& margins, float y,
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

bool Game04Lookahead::DecideAfresh(const World& now, float y, float vy, int sinceTap,
                                   std::vector<World>& timeline) {
  Foresee(now, Horizon(now), timeline);
  return Choose(now, y, vy, [&](bool safe, bool tap, int) {
    return Rollout(timeline, safe ? now.margins : kBare, y, vy, tap, sinceTap);
  });
}

bool Game04Lookahead::Decide(const World& now, float y, float vy, int sinceTap, int64_t frame) {
  const int horizon = Horizon(now);
  KeepForeseen(now, horizon, frame);
  bool bareSet = false;
  const bool tap = Choose(now, y, vy, [&](bool safeMargins, bool tapNow, int stop) {
    if (safeMargins) return PlayKept(safe_, tapNow ? 0 : 1, y, vy, sinceTap, tapNow, stop);
    if (!bareSet) bare_.Set(now, kBare, horizon, false);
    bareSet = true;
    Play(bare_, scratch_, 0, y, vy, sinceTap, tapNow, kNoPass);
    return Judge(bare_, scratch_);
  });
  std::swap(plans_, fresh_);
  return tap;
}

// The view's limits in a foreseen frame, as Dead and HoldWants work them out.
void Game04Lookahead::Limit(const World& w, Row& r) {
  r.low = r.viewY - w.viewHalf + w.margins.bottom;
  r.high = r.viewY + w.viewHalf - w.margins.top;
  r.ceiling = r.viewY + w.viewSpeed * (w.tapForce / w.gravity) + w.viewHalf - 7.0f;
  r.floor = r.viewY - w.viewHalf + 2.0f;
}

// Moves the foreseen frames on by the frames since the last decision, foresees again only the
// slots (and the view) that did not turn out as foreseen, and adds the frames now in reach.
void Game04Lookahead::KeepForeseen(const World& now, int horizon, int64_t frame) {
  const int64_t k = frame - frame_;
  const bool rules = frame_ >= 0 && horizon == horizon_ && SameRules(now, kept_);
  const bool shift = rules && k > 0 && k < length_;
  uint32_t active = 0;
  for (int i = 0; i < now.count; ++i) active |= 1u << now.pairs[i].slot;
  steady_ = shift && active == keptActive_;
  bool shapes = rules && active == keptActive_;
  for (int i = 0; shapes && i < now.count; ++i)
    shapes = SameShape(now.pairs[i], keptPairs_[now.pairs[i].slot]);
  if (!shapes) safe_.Set(now, now.margins, horizon, true);
  steps_ = shift ? static_cast<int>(k) : 0;
  const size_t need = static_cast<size_t>(std::max(horizon, 0)) + 1;
  if (rows_.size() < 2 * need) rows_.resize(2 * need);
  if (shift) {
    start_ += static_cast<size_t>(k);
    length_ -= static_cast<int>(k);
  } else {
    start_ = 0;
    length_ = 0;
  }
  if (start_ + need > rows_.size()) {
    std::copy(rows_.begin() + static_cast<std::ptrdiff_t>(start_),
              rows_.begin() + static_cast<std::ptrdiff_t>(start_) + length_, rows_.begin());
    start_ = 0;
  }
  Row* r = rows_.data() + start_;
  const int kept = std::max(length_, 1);
  if (length_ == 0 || !Same(r[0].viewY, now.viewY)) {
    steady_ = false;
    r[0].viewY = now.viewY;
    for (int f = 1; f < kept; ++f) r[f].viewY = r[f - 1].viewY + now.viewSpeed * now.dt;
    for (int f = 0; f < kept; ++f) Limit(now, r[f]);
  }
  for (int i = 0; i < now.count; ++i) {
    const Pair& p = now.pairs[i];
    const int s = p.slot;
    const uint32_t bit = 1u << s;
    if (length_ > 0 && (keptActive_ & bit) && (shapes || SameShape(p, keptPairs_[s])) &&
        Same(r[0].x[s], p.x) && ((r[0].right & bit) != 0) == p.right)
      continue;
    steady_ = false;
    float x = p.x;
    bool right = p.right;
    for (int f = 0; f < kept; ++f) {
      if (f > 0) Swing(x, right, p, now.dt);
      r[f].x[s] = x;
      r[f].right = right ? r[f].right | bit : r[f].right & ~bit;
    }
  }
  for (int f = kept; f < static_cast<int>(need); ++f) {
    r[f].viewY = r[f - 1].viewY + now.viewSpeed * now.dt;
    Limit(now, r[f]);
    r[f].right = r[f - 1].right;
    for (int i = 0; i < now.count; ++i) {
      const Pair& p = now.pairs[i];
      const uint32_t bit = 1u << p.slot;
      float x = r[f - 1].x[p.slot];
      bool right = (r[f - 1].right & bit) != 0;
      Swing(x, right, p, now.dt);
      r[f].x[p.slot] = x;
      r[f].right = right ? r[f].right | bit : r[f].right & ~bit;
    }
  }
  length_ = static_cast<int>(need);
  horizon_ = horizon;
  frame_ = frame;
  keptActive_ = active;
  // Only the rules and the pairs' shapes are compared later, and those that held are the same bits.
  if (!rules) kept_ = now;
  if (!shapes)
    for (int i = 0; i < now.count; ++i) keptPairs_[now.pairs[i].slot] = now.pairs[i];
}

// Plays a plan from frame `from` (0: afresh) to the horizon, or until the bear dies.
void Game04Lookahead::Play(const Shapes& s, Plan& plan, int from, float y, float vy, int sinceTap,
                           bool tapNow, int stop) const {
  plan.steps.resize(static_cast<size_t>(std::max(s.horizon, from)));
  Step* steps = plan.steps.data();
  const Row* rows = &At(0);
  plan.alive = true;
  plan.frames = from;
  int under = s.Under(y + s.offset - s.radius, 0);
  if (from == 0) {
    plan.before = under;
    plan.passFrame = kNoPass;
  }
  int segment = 0;
  for (int f = from; f < s.horizon; ++f) {
    if (f >= stop && plan.passFrame == kNoPass) {
      // Cut short: alive as far as the decision goes, and never taken up again.
      plan.steps.clear();
      plan.frames = s.horizon;
      plan.endY = y;
      return;
    }
    const Row& r = rows[f];
    // The holding policy is asked only when a tap would be allowed: it changes nothing.
    const bool tap = f == 0 ? tapNow : sinceTap >= s.spacing && s.HoldWants(r, y + s.offset, vy, under);
    Step& step = steps[f];
    step = {y, vy, sinceTap, tap, -1};
    if (tap) {
      vy = s.tapForce;
      sinceTap = 0;
    } else {
      ++sinceTap;
    }
    vy -= s.fall;
    y += vy * s.dt;
    const float cy = y + s.offset;
    if (s.Dead(r, cy, segment)) {
      plan.steps.resize(static_cast<size_t>(f) + 1);
      plan.alive = false;
      plan.frames = f;
      plan.endY = y;
      return;
    }
    under = s.Under(cy - s.radius, under);
    step.passed = static_cast<int8_t>(under);
    if (under > plan.before && plan.passFrame == kNoPass) plan.passFrame = f;
  }
  plan.frames = std::max(s.horizon, from);
  plan.endY = y;
  plan.endVy = vy;
  plan.endSince = sinceTap;
}

Outcome Game04Lookahead::Judge(const Shapes& s, const Plan& plan) {
  Outcome o;
  o.alive = plan.alive;
  o.frames = plan.frames;
  o.passFrame = plan.passFrame;
  o.passed = s.Under(plan.endY + s.offset - s.radius, 0) - plan.before;
  return o;
}

// A plan of the last decision that reached this very state with the same press goes on the same
// way: only the frames past its horizon are new.
Outcome Game04Lookahead::PlayKept(const Shapes& s, int slot, float y, float vy, int sinceTap, bool tapNow,
                                  int stop) {
  Plan& out = fresh_[static_cast<size_t>(slot)];
  const int k = steps_;
  // Taps are gated only below the spacing: any two counts at or past it lead the same way.
  const int open = s.spacing - 1;
  for (const Plan& old : plans_) {
    if (!steady_) break;
    if (k >= static_cast<int>(old.steps.size())) continue;
    const Step& st = old.steps[static_cast<size_t>(k)];
    if (!Same(st.y, y) || !Same(st.vy, vy) || st.tap != tapNow) continue;
    if (!tapNow && st.sinceTap != sinceTap && (st.sinceTap < open || sinceTap < open)) continue;
    out.steps.assign(old.steps.begin() + k, old.steps.end());
    out.alive = old.alive;
    out.frames = old.frames - k;
    out.endY = old.endY;
    out.before = s.Under(y + s.offset - s.radius, 0);
    // Counted from the same pairs under the bear, the first pass past frame k is the old one.
    if (out.before == old.before && old.passFrame >= k) {
      out.passFrame = old.passFrame == kNoPass ? kNoPass : old.passFrame - k;
    } else {
      out.passFrame = kNoPass;
      for (int f = 0; f < out.frames; ++f)
        if (out.steps[static_cast<size_t>(f)].passed > out.before) {
          out.passFrame = f;
          break;
        }
    }
    if (old.alive) Play(s, out, s.horizon - k, old.endY, old.endVy, old.endSince, false, stop);
    return Judge(s, out);
  }
  Play(s, out, 0, y, vy, sinceTap, tapNow, stop);
  return Judge(s, out);
}

}  // namespace moxel
