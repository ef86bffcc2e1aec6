// A run's settlement is whole after a crash at any moment: the process is killed right after each
// one of the settlement's writes in turn, and the store file then holds all of the run or none.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "run_fixture.h"

namespace moxel::testing {
namespace {

namespace fs = std::filesystem;

TEST(SettlementCrash, AKillAfterAnyWriteLeavesTheRunWholeOrAbsent) {
  const fs::path path = fs::temp_directory_path() / ("moxel-settle-" + std::to_string(::getpid()) + ".db");
  for (int killAfter = 1; killAfter <= 6; ++killAfter) {
    fs::remove(path);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      RunHarness f;
      if (!f.e.store.Open(path.string(), nullptr)) std::_Exit(3);
      f.Boot([](engine::Store& s) {
        s.Write("TotalScore", 100);
        s.Write("CreditCount", 100);
        s.Write("GameOverCount", 5);
        s.Write("GameOver01", 4);
      });
      f.StartRun();
      f.Score(7);
      int writes = 0;
      auto traced = f.e.store.onWrite;
      f.e.store.onWrite = [&](const std::string& k, int32_t v) {
        traced(k, v);
        if (++writes == killAfter) ::raise(SIGKILL);
      };
      f.EndRun();
      std::_Exit(writes >= killAfter ? 4 : 0);  // fewer writes than asked for: nothing to test
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "kill after write " << killAfter;
      break;  // the settlement has fewer writes; every cut has been tried
    }
    engine::Store s;
    ASSERT_TRUE(s.Open(path.string(), nullptr));
    const bool settled = s.Read("TotalScore") == 107;
    EXPECT_EQ(s.Read("TotalScore"), settled ? 107 : 100) << "kill after write " << killAfter;
    EXPECT_EQ(s.Read("CreditCount"), settled ? 107 : 100) << "kill after write " << killAfter;
    EXPECT_EQ(s.Read("GameOverCount"), settled ? 6 : 5) << "kill after write " << killAfter;
    EXPECT_EQ(s.Read("GameOver01"), settled ? 5 : 4) << "kill after write " << killAfter;
  }
  fs::remove(path);
}

}  // namespace
}  // namespace moxel::testing
