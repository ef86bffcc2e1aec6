// The executable's body: command line, engine and subsystem set-up, the frame loop, automation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace moxel::app {

struct Options {
  bool headless = false;
  int displayWidth = 1080, displayHeight = 1920;
  bool touch = false;
  std::string storePath;  // empty: the user's data folder
  uint64_t seed = 1;
  std::string scriptPath;
  std::string tracePath;
  double maxSeconds = 0;  // 0: no limit
  int startScene = -1;
  bool printStore = false;
  bool autopilot = false;
  int fps = 60;
  bool offscreenRender = false;  // headless, but pixels are needed (screenshots)
  std::string recordPath;        // --record: write a recording of this run
  std::string replayPath;        // --replay: run a recording
  std::string verifyPath;        // --verify: re-simulate a recording and check its claims
  bool watch = false;            // --watch: a replay in a window, at the recorded pace
};

// What the game layer hands the app.
struct GameHooks {
  // Registers the scenes and the game's systems on a fresh engine; false when the game cannot
  // start (the reason is printed; the program exits with status 2).
  std::function<bool(engine::Engine&)> install;
  // Switches the built-in player (null: this build has none).
  std::function<void(engine::Engine&, bool)> setAutopilot;
  // Called before every frame (tests push window events here); may be null.
  std::function<void(engine::Engine&)> beforeFrame;
  // Leave the process as soon as the store is committed and the trace, the recording and the
  // printed output are written, without tearing the engine, the window and the GL context down.
  // For an executable whose Main is the whole process, never for a test that calls Main.
  bool exitAfterRun = false;
};

// Runs the program; returns the process exit status (0 ok, 1 script failure, 2 bad input).
int Main(int argc, char** argv, const GameHooks& game);

// The default store location: $XDG_DATA_HOME/moxel/settings.db or ~/.local/share/moxel/settings.db.
std::string DefaultStorePath();

}  // namespace moxel::app
