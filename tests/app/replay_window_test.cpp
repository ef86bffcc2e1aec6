// A window run with the mouse (SDL's offscreen video, events pushed as a person's would arrive)
// recorded, then replayed headless to the same trace; and the recording a window run keeps
// beside its store. Skips itself where SDL has no video.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/replay/recording.h"
#include "game/game.h"

namespace moxel::app {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int RunMoxel(std::vector<std::string> args, const GameHooks& hooks) {
  args.insert(args.begin(), "moxel");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return Main(static_cast<int>(argv.size()), argv.data(), hooks);
}

class ReplayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video here: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    dir_ = fs::temp_directory_path() / ("moxel-replay-window-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    hooks_.install = InstallGame;
    hooks_.setAutopilot = SetAutopilot;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Pushes what a mouse and the window manager would send, frame by frame.
  static void Push(const engine::Engine& e) {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    if (!w) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    const int64_t f = e.time.Frame() + 1;
    SDL_Event ev{};
    const int phase = static_cast<int>(f % 15);
    if (f == 75 || f == 95) {
      ev.type = SDL_WINDOWEVENT;
      ev.window.windowID = SDL_GetWindowID(w);
      ev.window.event = f == 75 ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    } else if (f >= 60 && phase == 0) {
      ev.type = SDL_MOUSEBUTTONDOWN;
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.x = width / 2, ev.button.y = height * 3 / 4;
    } else if (f >= 60 && phase == 2) {
      ev.type = SDL_MOUSEBUTTONUP;
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.x = width / 2 + 5, ev.button.y = height * 3 / 4 - 5;
    } else if (phase == 7 || phase == 8) {
      ev.type = SDL_MOUSEMOTION;
      ev.motion.x = width / 3 + phase, ev.motion.y = height / 2;
    } else {
      return;
    }
    SDL_PushEvent(&ev);
  }

  fs::path dir_;
  GameHooks hooks_;
};

TEST_F(ReplayWindow, AMouseRunReplaysHeadlessToTheSameTrace) {
  GameHooks window = hooks_;
  window.beforeFrame = Push;
  const std::string store = (dir_ / "store.db").string(), rec = (dir_ / "run.mxr").string();
  ASSERT_EQ(RunMoxel({"--store", store, "--start-scene", "3", "--max-seconds", "8", "--record", rec,
                      "--trace", (dir_ / "window.jsonl").string()},
                     window),
            0);
  const std::string windowTrace = Slurp(dir_ / "window.jsonl");
  // The taps started the run and the minimised window paused it.
  EXPECT_NE(windowTrace.find("\"to\":\"Play\""), std::string::npos);
  EXPECT_NE(windowTrace.find("\"to\":\"Pause\""), std::string::npos);
  std::string error;
  auto r = engine::LoadRecording(rec, &error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->fps, 0);
  EXPECT_EQ(static_cast<int64_t>(r->frameTicks.size()), r->frames);
  ASSERT_EQ(RunMoxel({"--replay", rec, "--trace", (dir_ / "replay.jsonl").string()}, hooks_), 0);
  EXPECT_EQ(Slurp(dir_ / "replay.jsonl"), windowTrace);
  EXPECT_EQ(RunMoxel({"--verify", rec}, hooks_), 0);
}

TEST_F(ReplayWindow, AWindowRunKeepsItsRecordingBesideTheStore) {
  const std::string store = (dir_ / "store.db").string();
  for (int run = 0; run < 2; ++run)
    ASSERT_EQ(RunMoxel({"--store", store, "--max-seconds", "0.5"}, hooks_), 0);
  for (const char* kept : {"last-run.mxr", "previous-run.mxr"}) {
    SCOPED_TRACE(kept);
    ASSERT_TRUE(fs::exists(dir_ / kept));
    EXPECT_EQ(RunMoxel({"--verify", (dir_ / kept).string()}, hooks_), 0);
  }
}

// A player who hits a bug in a run, leaves its results for the next run and closes the window
// finds that session beside the store, and it replays.
TEST_F(ReplayWindow, ASessionLeftAtTheResultsIsKeptBesideTheStore) {
  const std::string store = (dir_ / "store.db").string(), script = (dir_ / "session.mxs").string();
  // Waits on states, not on time alone: a window's clock is the machine's, and a loaded machine
  // plays the same taps differently.
  std::ofstream(script) << "until state _Master Init 5\nwait 1.5\ntap 540 1500\n"
                           "until state _Master GameOver 30\nwait 4\ntap \"Restart Button\"\n"
                           "until state _Master Init 10\nwait 0.5\n";
  ASSERT_EQ(RunMoxel({"--store", store, "--start-scene", "3", "--script", script, "--max-seconds", "60",
                      "--trace", (dir_ / "window.jsonl").string()},
                     hooks_),
            0);
  const fs::path kept = dir_ / "last-run.mxr";
  std::string error;
  auto r = engine::LoadRecording(kept.string(), &error);
  ASSERT_TRUE(r) << error;
  EXPECT_GE(r->finalStore.at("GameOverCount"), 1);
  ASSERT_EQ(RunMoxel({"--replay", kept.string(), "--trace", (dir_ / "replay.jsonl").string()}, hooks_), 0);
  const std::string trace = Slurp(dir_ / "replay.jsonl");
  EXPECT_EQ(trace, Slurp(dir_ / "window.jsonl"));
  // The restart left the results: the game scene came again.
  size_t scenes = 0;
  for (size_t at = trace.find("\"name\":\"Game_01\""); at != std::string::npos;
       at = trace.find("\"name\":\"Game_01\"", at + 1))
    ++scenes;
  EXPECT_GE(scenes, 2u);
}

}  // namespace
}  // namespace moxel::app
