// Moxel's entry points for the executable.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

// Registers every scene and the game's own systems on a fresh engine. False when the game cannot
// start: its configuration file is there but broken (the reason is logged as an error).
bool InstallGame(engine::Engine& engine);
// Switches the built-in player that plays the mini-games through the player's inputs.
void SetAutopilot(engine::Engine& engine, bool on);

}  // namespace moxel
