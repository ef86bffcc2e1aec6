// The program's frame loop. A native program loops until the run ends; a page in a browser
// must return to the browser after each frame, so there the loop is the browser's.
#pragma once

#include <memory>

namespace engine {

// One run's frames and its ending, owned by the loop.
class MainLoop {
 public:
  virtual ~MainLoop() = default;
  // Runs one frame; false when the run is over (Frame is not called again).
  virtual bool Frame() = 0;
  // Winds the run up once the last frame ran; the process exit status.
  virtual int Finish() = 0;
};

// Runs loop to its end and returns its exit status. With window set in a browser, the frames go
// to the browser's animation frames instead: this returns at once by unwinding out of main (so
// the loop must own everything the run needs), and the process exits with Finish()'s status
// after the last frame.
int RunMainLoop(std::unique_ptr<MainLoop> loop, bool window);

// Ends the process at once with status, without destructors or exit handlers, once everything
// the run writes is written and closed: standard output and error are flushed first. Returns
// where a program may not leave that way (a browser page, whose files reach lasting storage
// after the program hands them over; a sanitized build, whose checks run at teardown), so the
// caller winds down as usual there.
void ExitNow(int status);

}  // namespace engine
