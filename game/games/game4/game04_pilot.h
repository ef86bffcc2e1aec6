// Game 4's built-in player: holds the bear under the next pair with low hops and taps through
// the gap when a look ahead shows the gap swinging past at the right moment.
#pragma once

#include <array>
#include <vector>

#include "engine/core/object.h"
#include "game/autopilot/autopilot.h"
#include "game/games/game4/game04_lookahead.h"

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

  using Pair = Game04Lookahead::Pair;
  using Margins = Game04Lookahead::Margins;
  using World = Game04Lookahead::World;
  using Outcome = Game04Lookahead::Outcome;

  // Tests: when set, every decision is also made afresh and a different one counted here.
  int* afreshDifferences = nullptr;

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
  double nextAllowed_ = 0;  // real seconds
  int sinceTap_ = 100;      // frames since the last tap
  Game04Lookahead look_;
  std::vector<World> timeline_;  // for deciding afresh
};

}  // namespace moxel
