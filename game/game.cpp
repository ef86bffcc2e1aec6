#include "game/game.h"

#include <memory>

#include "engine/core/engine.h"
#include "game/content/game_content/game_content.h"
#include "game/scenes.h"

namespace moxel {

bool InstallGame(engine::Engine& engine) {
  // Every clip is synthesized once, at start-up, and shared by all scenes.
  InstallGameSystems(engine);
  RegisterScenes(engine);
  return !GameContent::Of(engine).configBroken;
}

}  // namespace moxel
