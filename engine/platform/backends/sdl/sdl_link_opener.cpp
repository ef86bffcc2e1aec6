#include <SDL.h>

#include "engine/platform/link_opener.h"

namespace engine {

// SDL starts the system opener directly with the URL as one argument (no shell involved).
bool SdlLinkOpener::Launch(const std::string& url) {
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
