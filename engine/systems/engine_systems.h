// Every system a run has, installed in the order the frame hooks need: the platform (when there
// is one), the outside services' stand-ins before the user interface (their overlays take the
// touches first), 2D and 3D physics, tweens, animation, audio, rendering, links and sharing.
// The app and the tests call the same function, so a headless test has every system the game has.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"

namespace engine {

class Engine;
class RenderSurface;

struct EngineSystemsDef {
  std::shared_ptr<RenderSurface> surface;   // null: the null render backend (no pixels)
  AudioBackend audio = AudioBackend::Null;  // Sdl opens a device
  bool mixWithoutDevice = true;             // Null audio: mix though nobody listens (AudioSettings)
  bool desktopLinks = false;                // open links with the desktop opener; false: record them
  std::string shareFolder;                  // where shared pictures go; empty: a folder under the temp dir
};

// Adds each system unless one of its kind (or its interface) is already installed, so a test may
// put a fake in first.
void InstallEngineSystems(Engine& engine, const EngineSystemsDef& def = {});

}  // namespace engine
