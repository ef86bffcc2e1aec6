// A headless game for tests and benchmarks: every engine system of a headless run and the game's
// own systems, with one clip library shared by all engines of the program (it is never written,
// and synthesizing it takes a while).
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/systems/engine_systems.h"
#include "game/content/audio/clip_library.h"
#include "game/scenes.h"

namespace moxel::testing {

inline std::shared_ptr<const ClipLibrary> SharedClipLibrary() {
  static const auto clips = std::make_shared<const ClipLibrary>(ClipLibrary::Build());
  return clips;
}

inline const ClipLibrary& SharedClips() { return *SharedClipLibrary(); }

inline void AddHeadlessSystems(engine::Engine& e, const engine::EngineSystemsDef& def = {}) {
  engine::InstallEngineSystems(e, def);
  InstallGameSystems(e, SharedClipLibrary());
}

// The systems of the executable's headless run: nobody hears its sound, so nothing is mixed
// unless something watches the output. Benchmarks measure this run.
inline void AddAppHeadlessSystems(engine::Engine& e) {
  engine::EngineSystemsDef def;
  def.mixWithoutDevice = false;
  AddHeadlessSystems(e, def);
}

}  // namespace moxel::testing
