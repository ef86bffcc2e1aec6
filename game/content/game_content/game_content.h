// What the game keeps per engine: the configuration with the services' identifiers, the bear's
// shared look, the clip library, the content made in code on first use (textures, sprites,
// animation clips) and the object pool that was created last. It is an engine system, so two
// engines side by side (tests, the autopilot, a replay) never see each other's.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "engine/core/object.h"
#include "engine/core/system.h"
#include "game/config/game_config.h"
#include "game/content/bear/cube_bear.h"
#include "game/content/game_content/content_cache.h"

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;
class ObjectPoolerScript;

class GameContent : public engine::System {
 public:
  explicit GameContent(std::shared_ptr<const ClipLibrary> clips);
  // Waits for the clip being rendered in the background, if any, and renders no more.
  ~GameContent() override;

  // Renders the clips nobody has asked for yet on a thread of their own, so that a window run
  // starts at once and later scenes find their sounds ready. Once per engine.
  void PrepareClipsInBackground();

  // The engine's content; asserts that InstallGameContent ran.
  static GameContent& Of(const engine::Engine& engine);
  static GameContent* Find(const engine::Engine& engine);

  GameConfig config;  // links, ad units, service identifiers
  // The configuration file is there but unusable (not JSON, a value of the wrong type): the game
  // refuses to start rather than run with half of it. A missing file only leaves the services
  // unconfigured, as offline.
  bool configBroken = false;
  BearLook bearLook;                         // one fur material for every bear of this engine
  std::shared_ptr<const ClipLibrary> clips;  // each clip synthesized once; may be shared
  ContentCache cache;                        // textures, sprites and clips, made on first use
  engine::Ref<ObjectPoolerScript> currentPool;

 private:
  std::thread clipRenderer_;
  std::atomic<bool> stopRendering_{false};
};

// Installs the content system once (a second call returns the first). clips may be shared by
// several engines (it is never written); null builds a fresh library.
GameContent& InstallGameContent(engine::Engine& engine, std::shared_ptr<const ClipLibrary> clips = nullptr);

}  // namespace moxel
