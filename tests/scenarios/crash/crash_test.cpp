// Progress survives a kill at any moment: the real game plays Game 1 on one store, run after
// run, and is killed with SIGKILL at random moments (seeded, so a failure reproduces). After
// every kill the store is opened again and must hold every settlement whole: nothing is bought,
// so the total score and the credits stay equal, and the run counters agree and never go back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

// Runs after runs: the autopilot scores for a while, lets go, the run ends, the player restarts.
std::string PlayScript(std::mt19937& rng) {
  std::string s;
  std::uniform_int_distribution<int> flying(4, 20);
  // More runs than any round lasts, however fast the machine: every round ends in a kill.
  for (int run = 0; run < 400; ++run) {
    s += "until state _Master Init 10\nwait 1.6\ntap 540 1500\nautopilot on\n";
    s += "wait " + std::to_string(flying(rng)) + "\n";
    s += "autopilot off\nuntil state _Master GameOver 30\nwait 4\ntap \"Restart Button\"\n";
  }
  return s;
}

#if MOXEL_SOAK_TESTS
TEST(Crash, EverySettlementSurvivesAKillWhole) {
  const fs::path dir = fs::temp_directory_path() / ("moxel-crash-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string store = (dir / "settings.db").string(), script = (dir / "play.mxs").string();
  const std::string binary = std::string(MOXEL_BINARY_DIR) + "/moxel";
  {
    engine::Store first;  // a player who has been here before: no opening, no tutorial delay
    ASSERT_TRUE(first.Open(store, nullptr));
    first.Write("GameOverCount", 1);
  }
  std::mt19937 rng(20261224);
  int lastRuns = 1, kills = 0;
  for (int round = 0; round < 30; ++round) {
    std::ofstream(script) << PlayScript(rng);
    const std::string seed = std::to_string(round + 1);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      ::execl(binary.c_str(), binary.c_str(), "--headless", "--start-scene", "3", "--store", store.c_str(),
              "--seed", seed.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    // Start-up takes a good part of the first second on a loaded machine; most kills land in play.
    std::uniform_int_distribution<int> moment(150, 2500);
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) ++kills;
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 127) << "cannot start " << binary;

    engine::Store s;
    std::string error;
    ASSERT_TRUE(s.Open(store, &error)) << "round " << round << ": " << error;
    EXPECT_EQ(s.Read("TotalScore"), s.Read("CreditCount")) << "round " << round << ": a run's credits were lost";
    EXPECT_EQ(s.Read("GameOverCount"), s.Read("GameOver01") + 1) << "round " << round;
    EXPECT_LE(s.Read("BestScore01"), s.Read("TotalScore")) << "round " << round;
    EXPECT_GE(s.Read("GameOverCount"), lastRuns) << "round " << round << ": a committed run was lost";
    lastRuns = s.Read("GameOverCount");
  }
  EXPECT_GT(kills, 20);
  EXPECT_GT(lastRuns, 2) << "the runs should have settled now and then";
  std::printf("%d kills, %d runs settled\n", kills, lastRuns - 1);
  fs::remove_all(dir);
}
#endif

}  // namespace
