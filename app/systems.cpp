/*
 * Chooses the devices a run gets from its options, then installs the engine's subsystems on top of
 * them. The platform comes first, because the subsystems' definition needs its surface; a headless
 * run without screenshots has neither.
 */
#include "app/systems.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/render_system.h"
#include "engine/systems/engine_systems.h"

namespace moxel::app {

bool InstallEngineSystems(engine::Engine& e, const Options& o) {
  // A window, or an offscreen context when a headless run needs pixels.
  std::unique_ptr<engine::SdlPlatform> platform;
  if (!o.headless || o.offscreenRender) {
    std::string error;
    platform = engine::SdlPlatform::Create(e, {.offscreen = o.headless}, &error);
    if (!platform) {
      // A window run cannot go on without its window, while a headless one only loses its
      // screenshots.
      if (!o.headless) {
        std::fprintf(stderr, "moxel: cannot open a window: %s\n", error.c_str());
        return false;
      }
      e.log.Warn("no offscreen renderer (" + error + "); screenshots are unavailable in this run");
    }
  }
  engine::EngineSystemsDef def{.audio = o.headless ? engine::AudioBackend::Null : engine::AudioBackend::Sdl,
                               .mixWithoutDevice = false,
                               .desktopLinks = !o.headless};
  if (platform) {
    // Read before the move below, which leaves platform null.
    def.surface = platform->surface();
    e.AddSystem(std::move(platform));
  }
  // Follows the store, so a replay shares into its own temporary folder.
  def.shareFolder = (std::filesystem::path(o.storePath).parent_path() / "shared").string();
  engine::InstallEngineSystems(e, def);
  // A headless run without pixels shows nobody the screen frame.
  if (auto* render = e.GetSystem<engine::RenderSystem>()) render->collectHeadlessFrames = false;
  return true;
}

}  // namespace moxel::app
