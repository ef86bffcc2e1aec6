// Build index 6, "Game_04": the flight up the shaft into space.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

// The authored tuning of game 4. A tap's 25 units/s against 5 g (49 units/s²) lifts the bear
// 6.4 units in half a second, so one tap every 0.6 s keeps pace with the view's 10 units/s.
// A gap of 8 units leaves the bear (1.7 wide) about a quarter second per swing to slip through
// the 1.2-unit band of a pair. The camera, 90 units back at 27 degrees, sees about 43 units of
// the shaft (two pairs and a half) and 24 across; tall displays get 30 degrees and the same width.
struct Game04Tuning {
  float tapForce = 25;
  float gravityScale = 5;  // of the world's 9.81 units/s²
  float climbSpeed = 10;
  float gapWidth = 9;
  float bandHeight = 1.2f;   // thickness of a pair
  float halfLength = 12;     // each half, from the gap into the wall
  float wallInner = 10;      // |x| of the walls' inner faces
  float bearRadius = 0.85f;  // the bear's circle collider
  float cameraDistance = 90;
  float cameraHeight = 8;  // the view's centre above the bear's start
  float fieldOfView = 27;
  float segmentHeight = 10;
};

void BuildGame04Scene(engine::Engine& engine, const ClipLibrary& clips, const Game04Tuning& tuning = {});

}  // namespace moxel
