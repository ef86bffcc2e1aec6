// Stand-ins for the scenes still being built: each works and leads on, so the flow between
// scenes can be played end to end.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

// Shows a title card, then loads the menu.
void BuildPlaceholderOpening(engine::Engine& engine);
// A list of the six games; a press loads one.
void BuildPlaceholderMenu(engine::Engine& engine);
// "Coming soon" for game n, with a button back to the menu.
void BuildPlaceholderGame(engine::Engine& engine, int n);

}  // namespace moxel
