/*
 * Ties the game to the engine: which scene sits at which build index, and which systems the game
 * adds. InstallGameSystems puts the clip library into the engine's content, and RegisterScenes
 * then hands that library to the builders through a captured pointer. Both walk the game
 * catalogue, so its entries supply the game scenes as well as their autopilot.
 */
#include "game/scenes.h"

#include "engine/core/engine.h"
#include "engine/platform/app.h"
#include "engine/services_local/local_game_service.h"
#include "game/autopilot/autopilot.h"
#include "game/content/audio/clip_library.h"
#include "game/content/game_content/game_content.h"
#include "game/flow/startup_scene.h"
#include "game/games/game_catalogue.h"
#include "game/menu/menu_scene.h"
#include "game/opening/opening_scene.h"

namespace moxel {

void RegisterScenes(engine::Engine& e) {
  // The library lives on the engine's content, which outlives every scene.
  const ClipLibrary* clips = GameContent::Of(e).clips.get();
  e.scenes.Register(0, "LogoScreen", [clips](engine::Engine& en) { BuildStartupScene(en, *clips); });
  e.scenes.Register(1, "Opening", [clips](engine::Engine& en) { BuildOpeningScene(en, *clips); });
  e.scenes.Register(2, "Menu", [clips](engine::Engine& en) { BuildMenuScene(en, *clips); });
  for (const GameInfo& game : Games()) {
    // Copied out so that the stored callback holds the builder itself and not a reference to the
    // loop's entry.
    auto build = game.build;
    e.scenes.Register(game.buildIndex, game.sceneName,
                      [clips, build](engine::Engine& en) { build(en, *clips); });
  }
}

void InstallGameSystems(engine::Engine& e, std::shared_ptr<const ClipLibrary> clips) {
  GameContent& content = InstallGameContent(e, std::move(clips));
  // The lookup first keeps a second call from adding another App; the Autopilot below is guarded
  // the same way.
  if (!e.GetSystem<engine::App>()) e.AddSystem(std::make_unique<engine::App>(e, content.config.packageId));
  // The stand-in game service shows the leaderboards and achievements by their readable names.
  if (auto* service = e.GetSystem<engine::LocalGameService>()) {
    std::vector<engine::ServiceEntry> boards, achievements;
    for (auto& [name, id] : content.config.ids.All()) {
      // Works on a copy: leaderboard_sleepy_bird becomes "sleepy bird", while the untouched name
      // still has the prefix that sorts the entry into boards or achievements.
      std::string label = name;
      for (const char* prefix : {"leaderboard_", "achievement_"})
        if (label.rfind(prefix, 0) == 0) label = label.substr(std::string(prefix).size());
      for (char& c : label)
        if (c == '_') c = ' ';
      // The identifier keeps its spelling; the player reads the word right.
      if (label == "the 1000 attemps") label = "the 1000 attempts";
      (std::string(name).rfind("leaderboard_", 0) == 0 ? boards : achievements).push_back({*id, label});
    }
    service->SetCatalog(std::move(boards), std::move(achievements));
  }
  if (!e.GetSystem<Autopilot>()) {
    auto& pilot = e.AddSystem(std::make_unique<Autopilot>(e));
    // Pilots are keyed by scene name, and a game without one is left out.
    for (const GameInfo& game : Games())
      if (game.pilot) pilot.Register(game.sceneName, game.pilot);
  }
}

}  // namespace moxel
