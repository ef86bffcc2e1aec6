#include "app/systems.h"

#include <cstdio>
#include <filesystem>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/share_sheet.h"
#include "engine/render/render_system.h"
#include "engine/services_local/local_services.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

namespace moxel::app {

bool InstallEngineSystems(engine::Engine& e, const Options& o) {
  // A window, or an offscreen context when a headless run needs pixels.
  std::unique_ptr<engine::SdlPlatform> platform;
  if (!o.headless || o.offscreenRender) {
    std::string error;
    platform = engine::SdlPlatform::Create(e, {.offscreen = o.headless}, &error);
    if (!platform) {
      if (!o.headless) {
        std::fprintf(stderr, "moxel: cannot open a window: %s\n", error.c_str());
        return false;
      }
      e.log.Warn("no offscreen renderer (" + error + "); screenshots are unavailable in this run");
    }
  }
  std::shared_ptr<engine::RenderSurface> surface;
  if (platform) {
    surface = platform->surface();
    e.AddSystem(std::move(platform));
  }
  // Before the UI: their full-screen ads and screens take the touches first.
  engine::InstallLocalServices(e);
  e.AddSystem(std::make_unique<engine::UiSystem>(e));
  e.AddSystem(std::make_unique<engine::Physics2DSystem>(e));
  e.AddSystem(std::make_unique<engine::Physics3DSystem>(e));
  e.AddSystem(std::make_unique<engine::TweenSystem>(e));
  e.AddSystem(std::make_unique<engine::AnimationSystem>(e));
  e.AddSystem(std::make_unique<engine::AudioSystem>(e, o.headless ? engine::AudioBackend::Null
                                                                    : engine::AudioBackend::Sdl));
  e.AddSystem(std::make_unique<engine::RenderSystem>(
      e, surface ? engine::RenderBackend::Gles2 : engine::RenderBackend::Null, surface));
  if (o.headless) {
    e.AddSystemAs<engine::LinkOpener>(std::make_unique<engine::RecordingLinkOpener>(e));
  } else {
    e.AddSystemAs<engine::LinkOpener>(std::make_unique<engine::SdlLinkOpener>(e));
  }
  const std::filesystem::path shareDir = std::filesystem::path(o.storePath).parent_path() / "shared";
  e.AddSystemAs<engine::ShareSheet>(std::make_unique<engine::FolderShareSheet>(e, shareDir.string()));
  return true;
}

}  // namespace moxel::app
