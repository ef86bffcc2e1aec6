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
  InstallGameSystems(engine);
  RegisterScenes(engine);
  // A run that is heard renders its sounds ahead of need; a silent one only those it plays.
  if (auto* audio = engine.GetSystem<engine::AudioSystem>();
      audio && audio->Backend() == engine::AudioBackend::Sdl)
    GameContent::Of(engine).PrepareClipsInBackground();
  return !GameContent::Of(engine).configBroken;
}

}  // namespace moxel
