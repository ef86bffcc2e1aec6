// Build index 4, "Game_02": the bubble defence under the night sky.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

// The authored tuning of game 2. Two enemies charge for the same time, so they fire together
// (every 3.6 s): a quick shot from the inner ring and a slow one from the outer ring. The quick
// one can be met 0.7 to 1.5 s after it leaves, the slow one 2.6 to 4.2 s after; the bear, at
// 2 rad/s, crosses half its circle in 1.6 s, so a player who watches the charge-up and waits
// where the quick shot will come can always reach both, while a newcomer who just circles meets
// a few by luck. The first pair leaves 3.7 s after the first tap, so the first point comes about
// 4.5 s in; at two points a pair a practised player reaches the first speed-up within 40 s.
struct Game02Tuning {
  float bubbleRadius = 2.3f;                   // the defence bubble
  float bearRange = 4.2f;                      // the bear's circle
  float bearSpeed = 2.0f;                      // radians per second
  float bearStartAngle = 1.2f;                 // radians: upper right, moving down and to the left
  float innerRange = 7.2f, outerRange = 8.8f;  // the enemies' rings
  float enemySpeed = 0.45f;                    // radians per second
  float quickShot = 2.8f, slowShot = 1.4f;     // projectile speeds, units per second
  float charge = 3.3f;        // seconds of charge-up sparkles; plus their lifetime: the pause between shots
  float cameraDistance = 33;  // in front of the centre
  float cameraHeight = 3;     // looking slightly down on the play
  float fieldOfView = 60;
};

void BuildGame02Scene(engine::Engine& engine, const ClipLibrary& clips, const Game02Tuning& tuning = {});

}  // namespace moxel
