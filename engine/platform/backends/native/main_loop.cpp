#include "engine/platform/main_loop.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace engine {

int RunMainLoop(std::unique_ptr<MainLoop> loop, bool /*window*/) {
  while (loop->Frame()) {
  }
  return loop->Finish();
}

void ExitNow(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  ::_exit(status);
}

}  // namespace engine
