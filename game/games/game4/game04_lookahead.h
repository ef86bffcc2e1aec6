// Game 4 pilot's look ahead: plays the two plans of a decision (a tap now or not, then the holding
// policy) through the next frames of the shaft. The plain form foresees and plays everything
// afresh; the kept form carries the foreseen frames and the plans over from one decision to the
// next while the world turns out exactly as foreseen, so each decision plays about one plan.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace moxel {

class Game04Lookahead {
 public:
  static constexpr int kMaxPairs = 8;
  static constexpr int kNoPass = 1 << 20;  // a pass frame past any horizon: no pair passed

  // What the look ahead knows of one pair, in world units.
  struct Pair {
    float x, y;      // centre
    float halfGap;   // half the gap's width
    float halfBand;  // half the pair's thickness
    float limit, speed, snap;
    bool right;
    int slot = 0;  // the pair's place in the pool, so a pair is known again on the next decision
  };
  // Room the look ahead keeps around the bear, in units.
  struct Margins {
    float side = 0.45f;   // between the bear and a half's end
    float band = 0.25f;   // above and below a band, counted as inside it
    float top = 1.5f;     // the bear's centre under the view's top
    float bottom = 0.3f;  // and over its bottom
  };
  // The world as the look ahead sees it, in scaled seconds.
  struct World {
    Margins margins;
    std::array<Pair, kMaxPairs> pairs{};
    int count = 0;
    float gravity = 49, tapForce = 25, radius = 0.85f, offset = 0.05f;
    float dt = 1.f / 60;
    float viewY = 0, viewSpeed = 10, viewHalf = 21;  // centre and half height at the bear's plane
    int spacingFrames = 7;                           // fewest frames between two taps
  };
  struct Outcome {
    bool alive = true;
    int frames = 0;           // frames survived (the horizon when alive)
    int passed = 0;           // pairs the bear ended above
    int passFrame = kNoPass;  // the frame it first rose above a pair
  };

  // Frames looked ahead for this world's frame time (1.5 scaled seconds).
  static int Horizon(const World& now);
  // The world now and after each of the next horizon frames (horizon + 1 entries), reusing storage.
  static void Foresee(const World& now, int horizon, std::vector<World>& timeline);
  // Plays one plan forward through a foreseen timeline, keeping the given margins: a tap at once
  // or not, then the holding policy.
  static Outcome Rollout(const std::vector<World>& timeline, const Margins& margins, float y, float vy,
                         bool tapNow, int sinceTap);
  // Whether to tap now, every plan played afresh (timeline: reused storage).
  static bool DecideAfresh(const World& now, float y, float vy, int sinceTap, std::vector<World>& timeline);

  // The same decision, reusing what the last one foresaw and played where its inputs are the
  // same; frame: the engine's frame number of this decision.
  bool Decide(const World& now, float y, float vy, int sinceTap, int64_t frame);

 private:
  // One foreseen frame: the view's centre with the limits it sets (the safety margins' bottom and
  // top, the holding policy's ceiling and floor before the pairs), and each pool slot's swing.
  struct Row {
    float viewY, low, high, ceiling, floor;
    std::array<float, kMaxPairs> x;
    uint32_t right;  // a bit per slot
  };
  // One frame of a plan: the state before its step, the press taken, the pairs passed after it
  // (-1 when the bear died in it).
  struct Step {
    float y, vy;
    int sinceTap;
    bool tap;
    int8_t passed;
  };
  struct Plan {
    std::vector<Step> steps;
    bool alive = false;
    int frames = 0;
    float endY = 0, endVy = 0;  // after the last step of a plan alive to the horizon
    int endSince = 0;
    int before = 0;           // pairs under the bear at its start
    int passFrame = kNoPass;  // the first frame that ends with more
  };
  // What stays fixed over the frames of a decision, kept while the pairs and the rules stay.
  struct Shapes {
    static constexpr int kSegments = 2 * kMaxPairs + 1;
    bool safe = true;  // the world's own margins, whose view limits the rows hold
    int count = 0, spacing = 7, horizon = 0;
    std::array<int, kMaxPairs> slot{};
    std::array<float, kMaxPairs> gap{};
    std::array<float, kMaxPairs + 2> edge{};  // the band tops, sorted, between -inf and +inf
    std::array<float, kMaxPairs + 1> ceilingOver{}, floorUnder{};  // by the count of pairs under the bear
    // Heights of the bear's centre from which on the set of pairs whose band holds it changes.
    int segments = 1;
    std::array<float, kSegments + 1> segmentFrom{};  // from -inf, ending in +inf
    std::array<uint32_t, kSegments> segmentPairs{};
    float radius = 0, offset = 0, dt = 0, fall = 0, tapForce = 0, apex = 0, lift = 0, viewHalf = 0;
    float bottom = 0, roof = 0;

    void Set(const World& w, const Margins& m, int frames, bool worldMargins);
    bool Dead(const Row& r, float cy, int& segment) const;
    int Under(float t, int n) const;
    bool HoldWants(const Row& r, float cy, float vy, int under) const;
    int Segment(float cy, int s) const;
  };

  void KeepForeseen(const World& now, int horizon, int64_t frame);
  static void Limit(const World& w, Row& r);
  const Row& At(int f) const { return rows_[start_ + static_cast<std::size_t>(f)]; }
  void Play(const Shapes& s, Plan& plan, int from, float y, float vy, int sinceTap, bool tapNow,
            int stop) const;
  static Outcome Judge(const Shapes& s, const Plan& plan);
  Outcome PlayKept(const Shapes& s, int slot, float y, float vy, int sinceTap, bool tapNow, int stop);

  std::vector<Row> rows_;  // the foreseen frames from start_
  std::size_t start_ = 0;
  int length_ = 0;  // foreseen frames kept
  int horizon_ = -1;
  int64_t frame_ = -1;   // the frame they were foreseen from
  int steps_ = 0;        // frames between that decision and this one
  bool steady_ = false;  // every input as foreseen: the last plans still hold
  World kept_;           // holds the rules they were foreseen under (its pairs and view go stale)
  uint32_t keptActive_ = 0;
  std::array<Pair, kMaxPairs> keptPairs_{};  // by slot
  std::array<Plan, 2> plans_, fresh_;        // [0] a tap now, [1] none; the last decision's and this one's
  Plan scratch_;
  Shapes safe_, bare_;  // for the world's margins (kept while its pairs and rules stay) and the bare shapes
};

}  // namespace moxel
