// The whole process, headless: from start to the end of the first frame and exit, on a fresh
// settings store each time (the executable is run as a player would start it).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_StartupToFirstFrameHeadless(benchmark::State& state) {
  const std::string exe = std::string(MOXEL_BINARY_DIR) + "/moxel";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("moxel_startup_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (auto _ : state) {
    std::filesystem::remove(dir / "store.db");
    std::vector<std::string> args{exe,    "--headless", "--max-seconds",
                                  "0.01", "--store",    (dir / "store.db").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the executable");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the run did not end well");
      break;
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
