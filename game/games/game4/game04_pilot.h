// Game 4's built-in player: holds the bear under the next pair with low hops and taps through
// the gap when a look ahead shows the gap swinging past at the right moment.
#pragma once

#include <array>
#include <vector>

#include "engine/core/object.h"
#include "game/autopilot/autopilot.h"

namespace engine {
class Body2D;
class BoxCollider2D;
class CircleCollider2D;
class Camera;
}  // namespace engine

namespace moxel {

class GameManager;
class BearControlsLevel4;
class G04_ObstacleSpawn;
class G04_ObstacleObjScript;
class G04_MainScene;

class Game04Pilot : public Pilot {
 public:
  void Act(engine::Engine& engine) override;

  // What the look ahead knows of one pair, in world units.
  struct Pair {
    float x, y;      // centre
    float halfGap;   // half the gap's width
    float halfBand;  // half the pair's thickness
    float limit, speed, snap;
    bool right;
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
    std::array<Pair, 8> pairs{};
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
    int passFrame = 1 << 20;  // the frame it first rose above a pair
  };
  // The world now and after each of the next horizon frames (horizon + 1 entries), reusing storage.
  static void Foresee(const World& now, int horizon, std::vector<World>& timeline);
  // Plays one plan forward through a foreseen timeline, keeping the given margins: a tap at once
  // or not, then the holding policy.
  static Outcome Rollout(const std::vector<World>& timeline, const Margins& margins, float y, float vy,
                         bool tapNow, int sinceTap);

 private:
  void Look(engine::Engine& engine);
  bool Ready() const {
    return manager_ && bear_ && body_ && controls_ && circle_ && spawn_ && frame_ && camera_;
  }
  bool Decide(engine::Engine& engine);
  engine::Ref<GameManager> manager_;
  engine::Ref<engine::GameObject> bear_;
  engine::Ref<engine::Body2D> body_;
  engine::Ref<BearControlsLevel4> controls_;
  engine::Ref<engine::CircleCollider2D> circle_;
  engine::Ref<G04_ObstacleSpawn> spawn_;
  engine::Ref<G04_MainScene> frame_;
  engine::Ref<engine::Camera> camera_;
  // The pool never changes, so its pairs' parts are found once.
  struct Watched {
    engine::Ref<engine::GameObject> pair;
    engine::Ref<G04_ObstacleObjScript> swing;
    engine::Ref<engine::BoxCollider2D> gap;
  };
  std::array<Watched, 8> watched_{};
  int watchedCount_ = 0;
  float gravity_ = 49;
  double nextAllowed_ = 0;       // real seconds
  int sinceTap_ = 100;           // frames since the last tap
  std::vector<World> timeline_;  // reused every decision
};

}  // namespace moxel
