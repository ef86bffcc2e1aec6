#include "engine/platform/file_sync.h"

#include <emscripten.h>

namespace engine {

void PersistFiles() {
  // The page's start-up script defines the hand-over (it mounted the store's folder); a build
  // without it (node on the real file system) has nothing to hand over.
  EM_ASM({
    if (Module["moxelPersistFiles"]) Module["moxelPersistFiles"]();
  });
}

}  // namespace engine
