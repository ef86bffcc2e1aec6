/*
 * Creates the per-engine content system, finds it again and ties a background clip renderer to its
 * lifetime. InstallGameContent has to run before GameContent::Of or ContentCache::Of, which assert
 * on a missing system, while Find returns null. A configuration that fails to load is logged and
 * the install still returns the content.
 */
#include "game/content/game_content/game_content.h"

#include <cassert>
#include <filesystem>

#include "engine/core/engine.h"
#include "game/common/object_pooler_script.h"
#include "game/content/audio/clip_library.h"

namespace moxel {

GameContent::GameContent(std::shared_ptr<const ClipLibrary> library)
    : bearLook(BearLook::Make()), clips(std::move(library)) {}

GameContent::~GameContent() {
  // Raised before the join so that PrepareAll can stop early; the thread reads this flag through a
  // bare pointer, so it must end before the flag does.
  stopRendering_ = true;
  if (clipRenderer_.joinable()) clipRenderer_.join();
}

void GameContent::PrepareClipsInBackground() {
  // The browser build has no threads: there each clip renders when first needed.
#ifndef __EMSCRIPTEN__
  if (clipRenderer_.joinable() || !clips) return;
  // The thread shares ownership of the library and stays joinable after its work is done, so a
  // second call returns above.
  clipRenderer_ = std::thread([library = clips, stop = &stopRendering_] { library->PrepareAll(stop); });
#endif
}

GameContent* GameContent::Find(const engine::Engine& engine) {
  return engine.GetSystem<GameContent>();
}

GameContent& GameContent::Of(const engine::Engine& engine) {
  GameContent* content = Find(engine);
  assert(content && "the game content is not installed on this engine (InstallGameContent)");
  return *content;
}

ContentCache& ContentCache::Of(const engine::Engine& engine) {
  return GameContent::Of(engine).cache;
}

GameContent& InstallGameContent(engine::Engine& engine, std::shared_ptr<const ClipLibrary> clips) {
  if (GameContent* existing = GameContent::Find(engine)) return *existing;
  if (!clips) clips = std::make_shared<ClipLibrary>(ClipLibrary::Build());
  auto& content = engine.AddSystem(std::make_unique<GameContent>(std::move(clips)));
  std::string error;
  const std::string path = GameConfig::DefaultPath();
  if (!content.config.Load(path, &error)) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a failed check counts as a
    // missing file.
    content.configBroken = std::filesystem::exists(path, ec);
    engine.log.Error(error +
                     (content.configBroken ? "" : "; the outside services and links stay unconfigured"));
  }
  return content;
}

}  // namespace moxel
