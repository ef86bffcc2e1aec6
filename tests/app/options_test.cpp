// The command line refuses what it cannot mean, naming the option, before anything starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/engine.h"

namespace moxel::app {
namespace {

namespace fs = std::filesystem;

// A game of one empty scene, enough for a run that is let through.
GameHooks EmptyGame() {
  return {.install = [](engine::Engine& e) {
    e.scenes.Register(0, "Empty", [](engine::Engine&) {});
    return true;
  }};
}

// Runs Main in this process with the program name, --headless and a store named after the process
// id placed ahead of the case's own options. The argv pointers aim into args, so they are
// collected only after the insert and args has to outlive the call. The store is removed
// afterwards so that the next call starts with a fresh one; removing a file that a refused run
// never made is harmless.
int RunMoxel(std::vector<std::string> args) {
  const fs::path store = fs::temp_directory_path() / ("moxel-options-" + std::to_string(::getpid()) + ".db");
  args.insert(args.begin(), {"moxel", "--headless", "--store", store.string()});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  const int status = Main(static_cast<int>(argv.size()), argv.data(), EmptyGame());
  fs::remove(store);
  return status;
}

TEST(Options, OutOfRangeValuesAreRefused) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Several rows sit just past a limit: 86401 is one second more than a day, and
  // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold, while 2^64 - 1 near the
  // end must pass. The nan row matters because nan compares false with every bound.
  const Case cases[] = {
      {{"--max-seconds", "nan"}, 2},
      {{"--max-seconds", "inf"}, 2},
      {{"--max-seconds", "-1"}, 2},
      {{"--max-seconds", "86401"}, 2},
      {{"--max-seconds", "1e300"}, 2},
      {{"--display", "4294967312x1920"}, 2},  // would wrap to 16 through a 32-bit read
      {{"--display", "1080x1920x"}, 2},
      {{"--display", "15x1920"}, 2},
      {{"--display", "-1080x1920"}, 2},
      {{"--seed", "-1"}, 2},
      {{"--seed", "18446744073709551616"}, 2},
      {{"--seed", "12abc"}, 2},
      {{"--script", "/tmp"}, 2},
      {{"--seed", "18446744073709551615", "--max-seconds", "0.05"}, 0},
      {{"--display", "720x1280", "--max-seconds", "0.05"}, 0},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (auto& a : c.args) shown += a + " ";
    EXPECT_EQ(RunMoxel(c.args), c.status) << shown;
  }
}

// Calls Main directly, because RunMoxel supplies a store of its own. Besides the exit status, the
// directory must still stand and no ".damaged-1" sibling may appear next to it.
TEST(Options, AStorePathThatIsADirectoryIsRefusedAndLeftAlone) {
  const fs::path dir = fs::temp_directory_path() / ("moxel-options-dir-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string arg0 = "moxel", a1 = "--headless", a2 = "--store", a3 = dir.string(), a4 = "--max-seconds",
              a5 = "0.05";
  char* argv[] = {arg0.data(), a1.data(), a2.data(), a3.data(), a4.data(), a5.data()};
  EXPECT_EQ(Main(6, argv, EmptyGame()), 2);
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_FALSE(fs::exists(dir.string() + ".damaged-1"));
  fs::remove_all(dir);
}

TEST(Options, ARecordingBringsTheRunsSettingsAndGoesAlone) {
  const fs::path rec = fs::temp_directory_path() / ("moxel-options-" + std::to_string(::getpid()) + ".mxr");
  // Every replay and verify row below needs a valid recording, so a failure here ends the test.
  ASSERT_EQ(RunMoxel({"--record", rec.string(), "--max-seconds", "0.05"}), 0);
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const std::string r = rec.string();
  const Case cases[] = {
      {{"--replay", r}, 0},
      {{"--replay", r, "--headless"}, 0},
      {{"--verify", r}, 0},
      {{"--replay", r, "--seed", "2"}, 2},
      {{"--verify", r, "--fps", "30"}, 2},
      {{"--replay", r, "--store", "/tmp/x.db"}, 2},
      {{"--replay", r, "--autopilot"}, 2},
      {{"--replay", r, "--verify", r}, 2},
      {{"--replay", r, "--record", r}, 2},
      {{"--watch", "--max-seconds", "0.05"}, 2},
      {{"--replay", r, "--watch", "--headless"}, 2},
      {{"--replay", "/nonexistent/run.mxr"}, 2},
      {{"--headless", "--record", "/", "--max-seconds", "0.05"}, 2},
  };
  for (const Case& c : cases) {
    std::string shown;
    // Built without RunMoxel, whose added --store would itself make a replay be refused.
    std::vector<std::string> args = {"moxel"};
    for (auto& a : c.args) shown += a + " ", args.push_back(a);
    // Collected only once args is complete: a push_back that reallocates would leave earlier
    // pointers dangling.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    EXPECT_EQ(Main(static_cast<int>(argv.size()), argv.data(), EmptyGame()), c.status) << shown;
  }
  fs::remove(rec);
}

}  // namespace
}  // namespace moxel::app
