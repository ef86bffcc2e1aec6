#include "game/scenes.h"

#include "engine/core/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/config/game_config.h"
#include "engine/platform/app.h"
#include "game/content/audio/clip_library.h"
#include "game/flow/startup_scene.h"
#include "game/games/game1/game01_pilot.h"
#include "game/games/game1/game01_scene.h"
#include "game/placeholder_scenes.h"

namespace moxel {

void RegisterScenes(engine::Engine& e, std::shared_ptr<const ClipLibrary> clips) {
  e.scenes.Register(0, "LogoScreen", [clips](engine::Engine& en) { BuildStartupScene(en, *clips); });
  e.scenes.Register(1, "Opening", [](engine::Engine& en) { BuildPlaceholderOpening(en); });
  e.scenes.Register(2, "Menu", [](engine::Engine& en) { BuildPlaceholderMenu(en); });
  e.scenes.Register(3, "Game_01", [clips](engine::Engine& en) { BuildGame01Scene(en, *clips); });
  for (int n = 2; n <= 6; ++n) {
    const std::string name = "Game_0" + std::to_string(n);
    e.scenes.Register(n + 2, name, [n](engine::Engine& en) { BuildPlaceholderGame(en, n); });
  }
}

void InstallGameSystems(engine::Engine& e) {
  if (!e.GetSystem<engine::App>()) e.AddSystem(std::make_unique<engine::App>(e, GameConfig::Shared().packageId));
  auto& pilot = e.AddSystem(std::make_unique<Autopilot>(e));
  pilot.Register("Game_01", [] { return std::make_unique<Game01Pilot>(); });
}

}  // namespace moxel
