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

// The pilot's look into the future: the bear's flight under a plan of flaps, tick by tick as the
// physics moves it, against the solid boxes near the bear.
class Game01LookAhead {
 public:
  // A solid box near the bear, in world units: centre and half size.
  struct Box {
    engine::Vec2 centre, half;
    bool below, ground;  // below: the lower half of an obstacle or the ground
  };
  // The bear as the physics sees it: position, vertical speed and tilt (degrees, nose up > 0).
  struct Flight {
    float x, y, vy, tilt;
  };
  // One look into the future, in physics ticks of dt game seconds.
  struct Plan {
    int firstFlap;  // tick of the first flap, -1 for none
    int every;      // ticks between later flaps, 0 for none
    bool below;     // checks the boxes below (else those above)
    float margin;   // kept from every box checked
  };

  static constexpr float kLookAhead = 36;  // units ahead of the bear: the next two obstacles
  static constexpr int kMaxTicks = 400;    // bound of one look
  static constexpr float kMaxTravel = 2;   // units a body moves at most in one physics step

  // The bear's box relative to its point, and how it moves.
  engine::Vec2 bearOffset{0, 0}, bearHalf{0.9f, 1.05f};
  float gravity = 30.4f;   // units/s², downwards
  float tapSpeed = 11.5f;  // units/s upwards after a flap
  float runSpeed = 7.5f;   // units/s to the right

  Game01LookAhead();
  // The boxes of this frame, replacing the last ones.
  void SetBoxes(const std::vector<Box>& boxes);
  // Whether the flight keeps clear of the boxes the plan checks, until it is far enough ahead
  // (below) or its flap is spent (above).
  bool StaysClear(Flight f, const Plan& plan, float dt);

 private:
  // The bear's box turned by its tilt, as world-space bounds: centre and half size.
  struct Shape {
    engine::Vec2 centre, half;
  };
  // A box with its edges, kept in the order of their left edges.
  struct Edged {
    Box box;
    float left, right, bottom, top;
  };
  Shape ShapeOf(const Flight& f) const;
  static bool Touches(const Box& b, const Shape& s, float margin);

  std::vector<Edged> below_, above_;
  std::vector<int> near_;  // reused by every look: the boxes a look has reached and not yet passed
};

class Game01Pilot : public Pilot {
 public:
  Game01Pilot();
  void Act(engine::Engine& engine) override;

  // Game seconds between two presses: about eight taps a second at normal speed, a quick
  // person's pace; the speed-ups shorten it in real time down to a press and a release.
  static constexpr float kTapSpacing = 0.12f;

 private:
  using Box = Game01LookAhead::Box;
  // A solid box of the world, relative to the object that carries it (found once per scene).
  struct Solid {
    engine::Ref<engine::GameObject> owner;
    engine::Vec2 offset, half;
    bool below;  // the lower half of an obstacle or the ground: what a flap keeps the bear above
    bool ground;
  };

  // Found once per scene: searching the whole scene every frame would cost more than the game.
  void Look(engine::Engine& engine);
  void Play(engine::Engine& engine, double now);
  // Boxes from the bear's left edge to the look-ahead distance, into boxes_ and the look-ahead.
  void GatherBoxes(float bearX);

  engine::Ref<GameManager> manager_;
  engine::Ref<engine::GameObject> bear_;
  engine::Ref<engine::Body2D> body_;
  engine::Ref<G01_GenerateObstacles> obstacles_;
  std::vector<Solid> solids_;
  std::vector<Box> boxes_;  // reused every frame
  Game01LookAhead ahead_;
  double nextAllowed_ = 0;  // real seconds
};

}  // namespace moxel
