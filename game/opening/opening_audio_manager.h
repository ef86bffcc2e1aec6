// Silences the opening's sound sources by the player's settings before the first frame tick:
// the effects when "AudioMute" is 1, the music when "MusicMute" is 1. Nothing happens later.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace moxel {

class OpeningAudioManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::AudioSource>> audioObjs;  // the opening's effects
  engine::Ref<engine::AudioSource> musicObj;                // the opening's music track

  void OnStart() override;
};

}  // namespace moxel
