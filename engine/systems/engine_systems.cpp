/*
 * Gives an engine its full set of systems, skipping each one whose type or interface the engine
 * already has. The definition passed in picks the audio and render backends, the link opener and
 * the folder for shared pictures.
 */
#include "engine/systems/engine_systems.h"

#include <filesystem>

#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/share_sheet.h"
#include "engine/render/render_system.h"
#include "engine/services_local/local_services.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

template <class S, class... Args>
void AddMissing(Engine& e, Args&&... args) {
  if (!e.GetSystem<S>()) e.AddSystem(std::make_unique<S>(e, std::forward<Args>(args)...));
}

// The lookup goes by Interface, not by S, so another implementation installed earlier keeps its
// place and S is never built.
template <class Interface, class S, class... Args>
void AddMissingAs(Engine& e, Args&&... args) {
  if (!e.GetSystem<Interface>())
    e.AddSystemAs<Interface>(std::make_unique<S>(e, std::forward<Args>(args)...));
}

}  // namespace

void InstallEngineSystems(Engine& e, const EngineSystemsDef& def) {
  // Frame hooks run in the order of addition: the topmost overlay first.
  AddMissingAs<GameService, LocalGameService>(e, LocalGameServiceSettings{});
  AddMissingAs<RewardNetwork, LocalRewardNetwork>(e, LocalRewardNetworkSettings{});
  AddMissingAs<AdsSdk, LocalAds>(e, LocalAdsSettings{});
  AddMissing<UiSystem>(e);
  AddMissing<Physics2DSystem>(e);
  AddMissing<Physics3DSystem>(e);
  AddMissing<TweenSystem>(e);
  AddMissing<AnimationSystem>(e);
  AddMissing<AudioSystem>(e, def.audio, AudioSettings{.mixWithoutDevice = def.mixWithoutDevice});
  AddMissing<RenderSystem>(e, def.surface ? RenderBackend::Gles2 : RenderBackend::Null, def.surface);
  if (def.desktopLinks)
    AddMissingAs<LinkOpener, SdlLinkOpener>(e);
  else
    AddMissingAs<LinkOpener, RecordingLinkOpener>(e);
  // With the error_code overload a missing temp directory does not throw but gives an empty path;
  // the folder is then the relative "moxel-shared", resolved against the working directory.
  std::string folder = def.shareFolder;
  if (folder.empty()) {
    std::error_code ec;
    folder = (std::filesystem::temp_directory_path(ec) / "moxel-shared").string();
  }
  AddMissingAs<ShareSheet, FolderShareSheet>(e, folder);
}

}  // namespace engine
