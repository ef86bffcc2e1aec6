// Build index 3, "Game_01": the flight through the morning sky.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

// The authored tuning of game 1, measured with the autopilot and by hand: a flap of 11.5 units/s
// against 3.1 g (30.4 units/s²) rises 2.2 units in 0.38 s, so a newcomer's rhythm of one tap a
// second keeps the bear roughly level, while the gap of 9.2 units (over four bear heights)
// forgives a late tap. At 7.5 units/s the obstacles, 15.7 units apart, arrive every 2.1 s.
struct Game01Tuning {
  float tapForce = 11.5f;      // units/s upward per flap
  float gravityScale = 3.1f;   // of the world's 9.81 units/s²
  float followerSpeed = 7.5f;  // units/s to the right
  float gapHeight = 9.2f;      // free height between an obstacle's two halves
  float cameraDistance = 30;   // behind the follower
  float fieldOfView = 60;
};

void BuildGame01Scene(engine::Engine& engine, const ClipLibrary& clips, const Game01Tuning& tuning = {});

}  // namespace moxel
