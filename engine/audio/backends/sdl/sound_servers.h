// Whether any sound output could answer on a desktop Linux machine: a sound server's socket or
// address, a sound card's playback device, a configuration that may route sound elsewhere, or a
// daemon that starts on demand. Asked before SDL probes its drivers, which costs tens of
// milliseconds of start-up on a machine with none (a build server, a container). Errs towards
// yes: only a machine with none of these is taken to be silent.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::detail {

// The machine as the lookup sees it; the defaults read the real one.
struct SoundHost {
  std::function<const char*(const char*)> env;                        // an environment variable, or null
  std::function<bool(const std::string&)> exists;                     // a path exists
  std::function<std::vector<std::string>(const std::string&)> names;  // entries of a folder
};

SoundHost RealSoundHost();

// False only when no driver SDL may try has anything to talk to.
bool SoundMayAnswer(const SoundHost& host);

}  // namespace engine::detail
