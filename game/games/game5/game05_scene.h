// Build index 7, "Game_05": the bear in the middle of a ring of storm clouds.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

// The authored tuning of game 5. At 45 units/s a dash to a straight cloud (5 units) and back takes
// 0.22 s, short against the 3 s charge, so the game is about reading the clouds, not racing them.
// At 24 units with a vertical field of 60 degrees a portrait screen shows 15 units across: the
// ring with its clouds (13.6 units) fits on a 9:16 display.
struct Game05Tuning {
  float bearSpeed = 45;  // units/s
  float cameraDistance = 24;
  float fieldOfView = 60;
};

void BuildGame05Scene(engine::Engine& engine, const ClipLibrary& clips, const Game05Tuning& tuning = {});

}  // namespace moxel
