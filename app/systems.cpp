#include "app/systems.h"

#include "engine/core/engine.h"

namespace moxel::app {

bool InstallEngineSystems(engine::Engine& engine, const Options& options) { return true; }

}  // namespace moxel::app
