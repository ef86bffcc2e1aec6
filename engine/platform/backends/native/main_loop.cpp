#include "engine/platform/main_loop.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

// A sanitized build keeps its teardown: the leak check and the destructors are what it is for.
#if defined(__SANITIZE_ADDRESS__)
#define MOXEL_KEEP_TEARDOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MOXEL_KEEP_TEARDOWN 1
#endif
#endif

namespace engine {

int RunMainLoop(std::unique_ptr<MainLoop> loop, bool /*window*/) {
  while (loop->Frame()) {
  }
  return loop->Finish();
}

void ExitNow(int status) {
#if defined(MOXEL_KEEP_TEARDOWN)
  (void)status;
#else
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  ::_exit(status);
#endif
}

}  // namespace engine
