// Build index 3, "Game_01": the flight through the morning sky.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

// The authored tuning of game 1 (see game01_scene.cpp for why these values).
struct Game01Tuning {
  float tapForce = 11.5f;         // units/s upward per flap
  float gravityScale = 3.1f;      // of the world's 9.81 units/s²
  float followerSpeed = 7.5f;     // units/s to the right
  float gapHeight = 9.2f;         // free height between an obstacle's two halves
  float cameraDistance = 30;      // behind the follower
  float fieldOfView = 60;
};

void BuildGame01Scene(engine::Engine& engine, const ClipLibrary& clips, const Game01Tuning& tuning = {});

}  // namespace moxel
