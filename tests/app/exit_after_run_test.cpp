// The executable leaves without tearing the engine down once its run is written: the store, the
// trace, the recording and the printed store must all be whole in the files it leaves behind,
// headless and in a window (SDL's offscreen video when there is no display).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kMoxel = std::string(MOXEL_BINARY_DIR) + "/moxel";

// Runs the real executable with args (and extra environment); its exit status, -1 when it did
// not exit normally. Standard output lands in out.
int Spawn(std::vector<std::string> args, const std::vector<std::string>& env, const fs::path& out) {
  args.insert(args.begin(), kMoxel);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings(env);
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, kMoxel.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ExitAfterRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("moxel-exit-after-run-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ExitAfterRun, TheRunsFilesAreWholeAfterTheProcessLeaves) {
  // The script writes before the first frame, in play and in the very last frame; the game
  // writes its own keys on the way (the first launch's counters).
  const fs::path script = dir_ / "writes.mxs";
  std::ofstream(script) << "store Early 1\nwait 0.5\nstore Middle 2\nframes 3\nstore Last 3\nquit\n";
  struct Case {
    const char* name;
    std::vector<std::string> args, env;
  };
  const Case cases[] = {
      {"headless", {"--headless"}, {}},
      // The GL driver's own start-up allocations read as leaks of an unloaded module.
      {"window", {}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path run = dir_ / c.name;
    fs::create_directories(run);
    const fs::path store = run / "settings.db", trace = run / "trace.jsonl", record = run / "run.mxr",
                   printed = run / "printed.json";
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--store", store.string(), "--script", script.string(), "--trace",
                             trace.string(), "--record", record.string(), "--print-store"});
    ASSERT_EQ(Spawn(args, c.env, printed), 0);

    // The trace: every line a whole event, in frame order, the quit last.
    const std::vector<std::string> lines = Lines(trace);
    ASSERT_FALSE(lines.empty());
    nlohmann::json traced = nlohmann::json::object();
    for (const std::string& line : lines) {
      const auto j = nlohmann::json::parse(line, nullptr, false);
      ASSERT_FALSE(j.is_discarded()) << line;
      if (j["ev"] == "store") traced[j["key"].get<std::string>()] = j["value"];
    }
    EXPECT_EQ(nlohmann::json::parse(lines.back())["ev"], "quit");

    // The store file holds every key the run wrote, as the run printed it on its way out.
    engine::Store reopened;
    std::string error;
    ASSERT_TRUE(reopened.Open(store.string(), &error)) << error;
    nlohmann::json stored = nlohmann::json::object();
    for (auto& [k, v] : reopened.All()) stored[k] = v;
    EXPECT_EQ(stored["Early"], 1);
    EXPECT_EQ(stored["Middle"], 2);
    EXPECT_EQ(stored["Last"], 3);
    EXPECT_GT(stored.size(), 3u) << "the game's own keys are missing";
    for (auto& [k, v] : traced.items()) EXPECT_EQ(stored[k], v) << k;
    const std::vector<std::string> out = Lines(printed);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(nlohmann::json::parse(out.back()), stored);

    // The recording is complete: it re-simulates to the claims it closed with.
    EXPECT_EQ(Spawn({"--verify", record.string()}, {}, run / "verify.json"), 0);
  }
}

}  // namespace
