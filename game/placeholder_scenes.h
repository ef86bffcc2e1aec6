// Stand-ins for the games still being built: each leads back to the menu, so the flow between
// scenes can be played end to end.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

// "Coming soon" for game n, with a button back to the menu.
void BuildPlaceholderGame(engine::Engine& engine, int n);

}  // namespace moxel
