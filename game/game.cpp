#include "game/game.h"

#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "game/content/game_content/game_content.h"
#include "game/scenes.h"

namespace moxel {

namespace {
// About -3 dB on the master bus: music, a jingle and a hit summed stay mostly under the limiter.
constexpr float kMasterGain = 0.7f;
}  // namespace

bool InstallGame(engine::Engine& engine) {
  if (auto* audio = engine.GetSystem<engine::AudioSystem>()) audio->SetMasterGain(kMasterGain);
  // Every clip is synthesized once, at start-up, and shared by all scenes.
  InstallGameSystems(engine);
  RegisterScenes(engine);
  return !GameContent::Of(engine).configBroken;
}

}  // namespace moxel
