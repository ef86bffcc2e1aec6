// Game 6's built-in player: looks ahead along the track and taps when staying on course would
// run into a cube and the other lane is clear for longer.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/autopilot/autopilot.h"

namespace engine {
class BoxCollider;
}

namespace moxel {

class GameManager;
class BearControlsLevel6;
class G06_ObstacleManager;
class G06_MainSceneManager;

class Game06Pilot : public Pilot {
 public:
  void Act(engine::Engine& engine) override;

  // Frames until the bear, heading for laneX from x, first touches a cube (kNever: none within
  // the horizon, or none within the first `within` frames). dt is the scaled length of a frame;
  // cubes are in ascending z.
  static constexpr int kNever = 1 << 30;
  struct Cube {
    float x, z;
  };
  static int FramesToHit(float x, float z, float laneX, float sideSpeed, float forwardSpeed, float dt,
                         const std::vector<Cube>& cubes, int within = kNever);

 private:
  // Found once per scene: searching the whole scene every frame would cost more than the game.
  void Look(engine::Engine& engine);
  engine::Ref<GameManager> manager_;
  engine::Ref<BearControlsLevel6> bear_;
  engine::Ref<G06_ObstacleManager> obstacles_;
  engine::Ref<G06_MainSceneManager> frame_;
  std::vector<engine::Ref<engine::BoxCollider>> solids_;  // each cube's own collider
  // The cubes ahead that a slide from x to laneX could touch; all of them for a sideStep that is
  // negative or not a number, where the slide need not stay between the two.
  const std::vector<Cube>& InReach(float x, float laneX, float sideStep);
  std::vector<Cube> ahead_;    // reused every frame
  std::vector<Cube> inReach_;  // likewise
  double nextAllowed_ = 0;     // real seconds
};

}  // namespace moxel
