#include "engine/platform/main_loop.h"

namespace engine {

int RunMainLoop(std::unique_ptr<MainLoop> loop, bool /*window*/) {
  while (loop->Frame()) {
  }
  return loop->Finish();
}

}  // namespace engine
