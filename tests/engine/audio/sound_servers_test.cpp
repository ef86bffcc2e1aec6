// The look for something that can play sound, on made-up machines: any trace of a server, a
// card or a routing configuration means SDL must probe; only a bare machine is taken as silent.
#include "engine/audio/backends/sdl/sound_servers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace engine::detail {
namespace {

struct Machine {
  std::map<std::string, std::string> env;
  std::set<std::string> paths;  // files and folder entries alike
};

// The three functions keep a reference to m, so the Machine must outlive the returned host. In the
// test below the machines live in the cases array until the loop ends.
SoundHost HostOf(const Machine& m) {
  SoundHost host;
  // An unset variable gives null and one set to nothing gives an empty string, so the code under
  // test can meet both. The pointer belongs to the map's own string and holds only while the map
  // is unchanged.
  host.env = [&m](const char* name) -> const char* {
    auto it = m.env.find(name);
    return it == m.env.end() ? nullptr : it->second.c_str();
  };
  host.exists = [&m](const std::string& path) { return m.paths.count(path) > 0; };
  host.names = [&m](const std::string& folder) {
    std::vector<std::string> names;
    // The added slash keeps a sibling such as /dev/sndx out of /dev/snd. What follows it is the
    // name: /dev/snd/pcmC1D3p under /dev/snd gives pcmC1D3p.
    for (const std::string& p : m.paths)
      if (p.rfind(folder + "/", 0) == 0) names.push_back(p.substr(folder.size() + 1));
    return names;
  };
  return host;
}

TEST(SoundServers, OnlyABareMachineIsSilent) {
  // The last letter of a pcm entry tells its direction: c captures, p plays. The bare machine has
  // a sound card entry and a capture device, yet must still count as silent.
  const Machine bare{{{"HOME", "/home/p"}, {"DISPLAY", ":0"}}, {"/dev/snd/controlC0", "/dev/snd/pcmC0D0c"}};
  struct Case {
    const char* what;
    Machine machine;
    bool answers;
  };
  // Builds each machine from the bare one, so a case differs from silence only by what it names.
  // insert keeps entries that already exist, so a case can't replace HOME or DISPLAY this way.
  auto with = [&bare](std::map<std::string, std::string> env, std::set<std::string> paths) {
    Machine m = bare;
    m.env.insert(env.begin(), env.end());
    m.paths.insert(paths.begin(), paths.end());
    return m;
  };
  const Case cases[] = {
      {"nothing but a capture device and a display", bare, false},
      {"a driver chosen outright", with({{"SDL_AUDIODRIVER", "dummy"}}, {}), true},
      {"an empty variable names nothing", with({{"PULSE_SERVER", ""}}, {}), false},
      {"a pulse server by address", with({{"PULSE_SERVER", "tcp:host"}}, {}), true},
      {"a pulse socket in the session", with({{"XDG_RUNTIME_DIR", "/run/s"}}, {"/run/s/pulse/native"}), true},
      {"a pipewire socket in the session", with({{"XDG_RUNTIME_DIR", "/run/s"}}, {"/run/s/pipewire-0"}),
       true},
      {"a socket in another folder than the session's",
       with({{"XDG_RUNTIME_DIR", "/run/s"}}, {"/run/t/pipewire-0"}), false},
      {"a system-wide pulse server", with({}, {"/var/run/pulse/native"}), true},
      {"a card that plays", with({}, {"/dev/snd/pcmC1D3p"}), true},
      {"a user's ALSA routing", with({}, {"/home/p/.asoundrc"}), true},
      {"a pulse daemon that starts on demand", with({}, {"/usr/bin/pulseaudio"}), true},
      {"a running JACK server", with({}, {"/dev/shm/jack_default_0_0"}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(SoundMayAnswer(HostOf(c.machine)), c.answers) << c.what;
}

}  // namespace
}  // namespace engine::detail
