// Build index 8, "Game_06": the ice slide.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

// The authored layout of game 6. The pools are longer than the defaults so that pieces and cubes
// are laid ahead out to the fog (about 130 units) instead of appearing in plain view.
struct Game06Tuning {
  int pooledLevelParts = 8;
  int pooledObstacles = 8;
  float bearModelScale = 1.8f;
  float fieldOfView = 60;
};

void BuildGame06Scene(engine::Engine& engine, const ClipLibrary& clips, const Game06Tuning& tuning = {});

}  // namespace moxel
