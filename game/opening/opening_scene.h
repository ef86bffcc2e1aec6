// The opening cinematic's scene (build index 1): the floating meadow at dusk, the bear, nine
// parrots, the magic feather, the moon, the logos and the skip control, directed by
// OpeningSceneManager.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

// Builds the scene; needs "Persistent_Obj" (the curtain and the sound manager) to exist.
void BuildOpeningScene(engine::Engine& e, const ClipLibrary& clips);

}  // namespace moxel
