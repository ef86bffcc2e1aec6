#include "game/game.h"

#include <memory>

#include "engine/core/engine.h"
#include "game/config/game_config.h"
#include "game/content/audio/clip_library.h"
#include "game/scenes.h"

namespace moxel {

void InstallGame(engine::Engine& engine) {
  std::string error;
  if (!GameConfig::Shared().Load(GameConfig::DefaultPath(), &error))
    engine.log.Error(error + "; the outside services and links stay unconfigured");
  // Every clip is synthesized once, at start-up, and shared by all scenes.
  auto clips = std::make_shared<ClipLibrary>(ClipLibrary::Build());
  RegisterScenes(engine, clips);
  InstallGameSystems(engine);
}

}  // namespace moxel
