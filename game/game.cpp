#include "game/game.h"

#include "engine/core/engine.h"

namespace moxel {

void InstallGame(engine::Engine& engine) {
  engine.scenes.Register(0, "Startup", [](engine::Engine&) {});
}

void SetAutopilot(engine::Engine&, bool) {}

}  // namespace moxel
