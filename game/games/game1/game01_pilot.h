// Game 1's built-in player. It reads what the screen shows (the solid halves of the obstacles
// ahead, the ground, the bear's height, speed and tilt) and flaps as late as it comfortably can:
// it flaps when skipping this frame would leave no way, even flapping as fast as it may, to keep
// clear of everything below the bear in the next two obstacles, unless that flap would hit the
// half above while waiting a frame is still safe. Between obstacles it also climbs towards the
// next gap, so the flight looks calm rather than skimming each lower half.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/autopilot/autopilot.h"

namespace engine {
class Body2D;
}

namespace moxel {

class GameManager;
class G01_GenerateObstacles;

class Game01Pilot : public Pilot {
 public:
  Game01Pilot();
  void Act(engine::Engine& engine) override;

  // Game seconds between two presses: about eight taps a second at normal speed, a quick
  // person's pace; the speed-ups shorten it in real time down to a press and a release.
  static constexpr float kTapSpacing = 0.12f;

 private:
  // A solid box of the world, relative to the object that carries it (found once per scene).
  struct Solid {
    engine::Ref<engine::GameObject> owner;
    engine::Vec2 offset, half;
    bool below;  // the lower half of an obstacle or the ground: what a flap keeps the bear above
    bool ground;
  };
  // A solid box near the bear this frame, in world units: centre and half size.
  struct Box {
    engine::Vec2 centre, half;
    bool below, ground;
  };
  // The bear as the physics sees it: position, vertical speed and tilt (degrees, nose up > 0).
  struct Flight {
    float x, y, vy, tilt;
  };
  // The bear's box turned by its tilt, as world-space bounds: centre and half size.
  struct Shape {
    engine::Vec2 centre, half;
  };
  // One look into the future, in physics ticks of dt game seconds.
  struct Plan {
    int firstFlap;  // tick of the first flap, -1 for none
    int every;      // ticks between later flaps, 0 for none
    bool below;     // checks the boxes below (else those above)
    float margin;   // kept from every box checked
  };

  // Found once per scene: searching the whole scene every frame would cost more than the game.
  void Look(engine::Engine& engine);
  void Play(engine::Engine& engine, double now);
  // Boxes from the bear's left edge to the look-ahead distance, into boxes_ (and split by kind
  // into below_ and above_).
  void GatherBoxes(float bearX);
  // Whether the flight keeps clear of the boxes the plan checks, until it is far enough ahead
  // (below) or its flap is spent (above).
  bool StaysClear(Flight f, const Plan& plan, float dt) const;
  Shape ShapeOf(const Flight& f) const;
  static bool Touches(const Box& b, const Shape& s, float margin);

  engine::Ref<GameManager> manager_;
  engine::Ref<engine::GameObject> bear_;
  engine::Ref<engine::Body2D> body_;
  engine::Ref<G01_GenerateObstacles> obstacles_;
  std::vector<Solid> solids_;
  std::vector<Box> boxes_;  // reused every frame
  std::vector<Box> below_, above_;
  engine::Vec2 bearOffset_{0, 0}, bearHalf_{0.9f, 1.05f};
  float gravity_ = 30.4f;   // units/s², downwards
  float tapSpeed_ = 11.5f;  // units/s upwards after a flap
  float runSpeed_ = 7.5f;   // units/s to the right
  double nextAllowed_ = 0;  // real seconds
};

}  // namespace moxel
