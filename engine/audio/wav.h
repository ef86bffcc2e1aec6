// WAV files: writes a clip as 16-bit PCM mono, for listening to synthesized sounds or checking
// them with outside tools.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Writes clip's stored samples to path. False, with *error set, when the file cannot
// be written.
bool WriteWav(const AudioClip& clip, const std::string& path, std::string* error = nullptr);

}  // namespace engine
