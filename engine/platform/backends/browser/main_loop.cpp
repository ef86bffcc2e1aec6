#include "engine/platform/main_loop.h"

#include <emscripten.h>

namespace engine {

namespace {

// What the browser's loop holds between animation frames.
struct BrowserLoop {
  std::unique_ptr<MainLoop> loop;
  bool shown = false;
};

void RunFrame(void* arg) {
  auto* browser = static_cast<BrowserLoop*>(arg);
  const bool more = browser->loop->Frame();
  if (!browser->shown) {
    // The page takes its loading indicator away once a frame is on the canvas.
    browser->shown = true;
    EM_ASM({
      if (Module["moxelFirstFrame"]) Module["moxelFirstFrame"]();
    });
  }
  if (more) return;
  emscripten_cancel_main_loop();
  const int status = browser->loop->Finish();
  delete browser;
  emscripten_force_exit(status);
}

}  // namespace

int RunMainLoop(std::unique_ptr<MainLoop> loop, bool window) {
  if (!window) {
    // Headless (node): the blocking loop, as natively.
    while (loop->Frame()) {
    }
    return loop->Finish();
  }
  // 0 frames a second: the browser's animation frames pace the loop. The browser owns the run
  // from here on; main is left by unwinding.
  auto* browser = new BrowserLoop{std::move(loop)};
  emscripten_set_main_loop_arg(&RunFrame, browser, 0, 1);
  return 0;
}

void ExitNow(int /*status*/) {}

}  // namespace engine
