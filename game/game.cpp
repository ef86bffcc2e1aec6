#include "game/game.h"

#include <memory>

#include "engine/core/engine.h"
#include "game/scenes.h"

namespace moxel {

void InstallGame(engine::Engine& engine) {
  // Every clip is synthesized once, at start-up, and shared by all scenes.
  InstallGameSystems(engine);
  RegisterScenes(engine);
}

}  // namespace moxel
