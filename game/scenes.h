// The scene registry: build index, name and builder of every scene, and the game's own systems.
#pragma once

#include <memory>

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

// Index 0 "LogoScreen", 1 "Opening", 2 "Menu", then every game of the catalogue ("Game_01" at 3
// .. "Game_06" at 8). Needs InstallGameSystems first.
void RegisterScenes(engine::Engine& engine);
// The game's own systems: its content (configuration, clips, the bear's look), the app service,
// the stand-in game service's catalogue and the built-in player. Each is added once. clips may be
// shared between engines; null synthesizes a fresh library.
void InstallGameSystems(engine::Engine& engine, std::shared_ptr<const ClipLibrary> clips = nullptr);

}  // namespace moxel
