/*
 * Sources whose stored flag is 1 are muted and set to volume zero; the others stay untouched.
 */
#include "game/opening/opening_audio_manager.h"

#include "engine/core/engine.h"

namespace moxel {

void OpeningAudioManager::OnStart() {
  auto& store = engine().store;
  if (store.Read("AudioMute") == 1)
    for (auto& s : audioObjs)
      if (s) {
        s->SetMute(true);
        s->SetVolume(0);
      }
  if (store.Read("MusicMute") == 1 && musicObj) {
    musicObj->SetMute(true);
    musicObj->SetVolume(0);
  }
}

}  // namespace moxel
