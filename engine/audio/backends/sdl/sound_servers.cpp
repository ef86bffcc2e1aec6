/*
 * Looks for signs of a usable sound output, from the cheapest hints to folder listings, and
 * returns true at the first one found. Environment, path and folder lookups go through the
 * functions in SoundHost, so a caller can substitute another machine's answers; RealSoundHost ties
 * them to the running system.
 */
#include "engine/audio/backends/sdl/sound_servers.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace engine::detail {

SoundHost RealSoundHost() {
  SoundHost host;
  host.env = [](const char* name) { return static_cast<const char*>(std::getenv(name)); };
  host.exists = [](const std::string& path) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
  };
  host.names = [](const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing folder sets ec and yields an empty list; an error midway keeps the names read so
    // far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      names.push_back(it->path().filename().string());
    return names;
  };
  return host;
}

bool SoundMayAnswer(const SoundHost& host) {
  // A driver or a server named outright is always tried.
  for (const char* name : {"SDL_AUDIODRIVER", "AUDIODEV", "PULSE_SERVER", "PIPEWIRE_REMOTE",
                           "JACK_DEFAULT_SERVER", "AUDIODEVICE", "AUDIOSERVER", "ALSA_CONFIG_PATH"}) {
    const char* value = host.env(name);
    // A variable set to an empty string counts as unset.
    if (value && *value) return true;
  }
  // Server sockets where the user's session or the system keeps them.
  std::vector<std::string> runtimeDirs = {"/run/user/" + std::to_string(::getuid())};
  if (const char* xdg = host.env("XDG_RUNTIME_DIR"); xdg && *xdg)
    runtimeDirs.insert(runtimeDirs.begin(), xdg);
  // Inserted at the front, so this folder is searched before the XDG one, and the /run/user
  // default comes last.
  if (const char* pw = host.env("PIPEWIRE_RUNTIME_DIR"); pw && *pw)
    runtimeDirs.insert(runtimeDirs.begin(), pw);
  for (const std::string& dir : runtimeDirs)
    for (const char* socket : {"/pulse/native", "/pipewire-0"})
      if (host.exists(dir + socket)) return true;
  std::vector<std::string> paths = {"/run/pulse/native", "/var/run/pulse/native", "/etc/asound.conf",
                                    "/dev/dsp", "/usr/bin/pulseaudio"};
  if (const char* home = host.env("HOME"); home && *home) {
    paths.push_back(std::string(home) + "/.asoundrc");
    paths.push_back(std::string(home) + "/.pulse");
  }
  for (const std::string& path : paths)
    if (host.exists(path)) return true;
  // A sound card's playback device (pcmC0D0p), and a running JACK server's shared memory.
  for (const std::string& name : host.names("/dev/snd"))
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
  // rfind from position 0 can match only at the start, making it a prefix test.
  for (const std::string& name : host.names("/dev/shm"))
    if (name.rfind("jack", 0) == 0) return true;
  return false;
}

}  // namespace engine::detail
