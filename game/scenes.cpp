#include "game/scenes.h"

#include "engine/core/engine.h"
#include "game/autopilot/autopilot.h"
#include "game/config/game_config.h"
#include "engine/platform/app.h"
#include "engine/services_local/local_game_service.h"
#include "game/services/gpgs_ids.h"
#include "game/content/audio/clip_library.h"
#include "game/flow/startup_scene.h"
#include "game/games/game1/game01_pilot.h"
#include "game/games/game1/game01_scene.h"
#include "game/menu/menu_scene.h"
#include "game/opening/opening_scene.h"
#include "game/placeholder_scenes.h"

namespace moxel {

void RegisterScenes(engine::Engine& e, std::shared_ptr<const ClipLibrary> clips) {
  e.scenes.Register(0, "LogoScreen", [clips](engine::Engine& en) { BuildStartupScene(en, *clips); });
  e.scenes.Register(1, "Opening", [clips](engine::Engine& en) { BuildOpeningScene(en, *clips); });
  e.scenes.Register(2, "Menu", [clips](engine::Engine& en) { BuildMenuScene(en, *clips); });
  e.scenes.Register(3, "Game_01", [clips](engine::Engine& en) { BuildGame01Scene(en, *clips); });
  for (int n = 2; n <= 6; ++n) {
    const std::string name = "Game_0" + std::to_string(n);
    e.scenes.Register(n + 2, name, [n](engine::Engine& en) { BuildPlaceholderGame(en, n); });
  }
}

void InstallGameSystems(engine::Engine& e) {
  if (!e.GetSystem<engine::App>()) e.AddSystem(std::make_unique<engine::App>(e, GameConfig::Shared().packageId));
  // The stand-in game service shows the leaderboards and achievements by their readable names.
  if (auto* service = e.GetSystem<engine::LocalGameService>()) {
    std::vector<engine::ServiceEntry> boards, achievements;
    for (auto& [name, id] : GPGSIds::All()) {
      std::string label = name;
      for (const char* prefix : {"leaderboard_", "achievement_"})
        if (label.rfind(prefix, 0) == 0) label = label.substr(std::string(prefix).size());
      for (char& c : label)
        if (c == '_') c = ' ';
      (std::string(name).rfind("leaderboard_", 0) == 0 ? boards : achievements).push_back({*id, label});
    }
    service->SetCatalog(std::move(boards), std::move(achievements));
  }
  auto& pilot = e.AddSystem(std::make_unique<Autopilot>(e));
  pilot.Register("Game_01", [] { return std::make_unique<Game01Pilot>(); });
}

}  // namespace moxel
