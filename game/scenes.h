// The scene registry: build index, name and builder of every scene.
#pragma once

#include <memory>

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

// Index 0 "LogoScreen", 1 "Opening", 2 "Menu", 3..8 "Game_01".."Game_06".
void RegisterScenes(engine::Engine& engine, std::shared_ptr<const ClipLibrary> clips);
// The game's own systems (the built-in player).
void InstallGameSystems(engine::Engine& engine);

}  // namespace moxel
