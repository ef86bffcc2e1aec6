#include "game/content/game_content/game_content.h"

#include <cassert>

#include "engine/core/engine.h"
#include "game/common/object_pooler_script.h"
#include "game/content/audio/clip_library.h"

namespace moxel {

GameContent::GameContent(std::shared_ptr<const ClipLibrary> library)
    : bearLook(BearLook::Make()), clips(std::move(library)) {}

GameContent* GameContent::Find(const engine::Engine& engine) {
  return engine.GetSystem<GameContent>();
}

GameContent& GameContent::Of(const engine::Engine& engine) {
  GameContent* content = Find(engine);
  assert(content && "the game content is not installed on this engine (InstallGameContent)");
  return *content;
}

GameContent& InstallGameContent(engine::Engine& engine, std::shared_ptr<const ClipLibrary> clips) {
  if (GameContent* existing = GameContent::Find(engine)) return *existing;
  if (!clips) clips = std::make_shared<ClipLibrary>(ClipLibrary::Build());
  auto& content = engine.AddSystem(std::make_unique<GameContent>(std::move(clips)));
  std::string error;
  if (!content.config.Load(GameConfig::DefaultPath(), &error))
    engine.log.Error(error + "; the outside services and links stay unconfigured");
  return content;
}

}  // namespace moxel
