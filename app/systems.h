// Puts the engine's subsystems together for a window or a headless run.
#pragma once

#include "app/app.h"

namespace moxel::app {

// False when a required device could not be set up (the reason is logged).
bool InstallEngineSystems(engine::Engine& engine, const Options& options);

}  // namespace moxel::app
