// The menu scene (build index 2): the bear on its podium under the cube logo, the game list with
// its seven cards, the settings, leaderboard, quit and achievements panels, all driven by one
// MainMenu on the scene object "MainMenu".
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

void BuildMenuScene(engine::Engine& engine, const ClipLibrary& clips);

}  // namespace moxel
