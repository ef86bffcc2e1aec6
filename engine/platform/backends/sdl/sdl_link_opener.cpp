#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/config.h"
#include "engine/platform/link_opener.h"

#if defined(MOXEL_PLATFORM_LINUX)
#include <unistd.h>
#endif

namespace engine {

namespace {
// SDL hands the URL to xdg-open on Linux desktops and reports success once it has started it,
// whether or not the program exists; look for it first so the trace tells the truth.
bool OpenerExists() {
#if defined(MOXEL_PLATFORM_LINUX)
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (dir.empty()) dir = ".";
    if (::access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
#else
  return true;
#endif
}
}  // namespace

// SDL starts the system opener directly with the URL as one argument (no shell involved).
bool SdlLinkOpener::Launch(const std::string& url) {
  if (!OpenerExists()) {
    engine_.log.Warn("no program to open links with (xdg-open is not installed); " + url + " stays closed");
    return false;
  }
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
