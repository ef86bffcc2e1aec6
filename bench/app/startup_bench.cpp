// The whole process, as a player would start it: from start to the end of the first frame and
// exit, headless and in a window (an offscreen one when there is no display), on a fresh settings
// store each time; and the peak resident memory of an hour of Game 1 under the autopilot, of the
// menu and the opening, and of a window run that renders every clip.
// MOXEL_BENCH_OTHER=path/to/another/moxel runs that build too, turn about with this one, so two
// builds are compared under the same load: the counters give both medians.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  bool ok = false;
  double seconds = 0;
  double peakMegabytes = 0;
};

class Sandbox {
 public:
  Sandbox()
      : dir_(std::filesystem::temp_directory_path() / ("moxel_startup_bench_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~Sandbox() { std::filesystem::remove_all(dir_); }

  // Runs the game (exe, this build's by default) with args on a fresh store; ok when it ended
  // with status 0.
  Run Start(const std::vector<std::string>& options,
            std::string exe = std::string(MOXEL_BINARY_DIR) + "/moxel") {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(dir_ / (std::string("store.db") + suffix), ec);
    std::vector<std::string> args{exe, "--store", (dir_ / "store.db").string()};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
  }

 private:
  std::filesystem::path dir_;
};

double MedianMilliseconds(std::vector<double> seconds) {
  if (seconds.empty()) return 0;
  std::sort(seconds.begin(), seconds.end());
  const size_t n = seconds.size();
  return 1e3 * (n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2);
}

void Startup(benchmark::State& state, const std::vector<std::string>& options) {
  Sandbox sandbox;
  const char* other = std::getenv("MOXEL_BENCH_OTHER");
  double peak = 0, otherPeak = 0;
  std::vector<double> mine, theirs;
  for (auto _ : state) {
    // Turn about, so neither build always runs just after the other.
    const bool otherFirst = other && *other && mine.size() % 2 == 1;
    Run otherRun;
    if (otherFirst) otherRun = sandbox.Start(options, other);
    const Run run = sandbox.Start(options);
    if (other && *other && !otherFirst) otherRun = sandbox.Start(options, other);
    if (!run.ok || (other && *other && !otherRun.ok)) {
      state.SkipWithError("the run did not end well");
      break;
    }
    state.SetIterationTime(run.seconds);
    mine.push_back(run.seconds);
    peak = std::max(peak, run.peakMegabytes);
    if (other && *other) {
      theirs.push_back(otherRun.seconds);
      otherPeak = std::max(otherPeak, otherRun.peakMegabytes);
    }
  }
  state.counters["peak_MB"] = peak;
  state.counters["median_ms"] = MedianMilliseconds(mine);
  if (!theirs.empty()) {
    state.counters["other_median_ms"] = MedianMilliseconds(theirs);
    state.counters["other_peak_MB"] = otherPeak;
  }
}

void BM_StartupToFirstFrameHeadless(benchmark::State& state) {
  Startup(state, {"--headless", "--max-seconds", "0.01"});
}
BENCHMARK(BM_StartupToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Without DISPLAY, SDL draws offscreen with Mesa's software renderer; the sound device is what
// the machine has (none answers on a build server).
void BM_StartupToFirstFrameWindow(benchmark::State& state) {
  Startup(state, {"--max-seconds", "0.01"});
}
BENCHMARK(BM_StartupToFirstFrameWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Peak resident memory (the peak_MB counter) of an hour of Game 1 played by the autopilot,
// headless; the time is the run's.
void BM_PeakMemoryGame1Hour(benchmark::State& state) {
  Startup(state, {"--headless", "--autopilot", "--start-scene", "3", "--max-seconds", "3600"});
}
BENCHMARK(BM_PeakMemoryGame1Hour)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// Ten minutes of the menu with its music, headless.
void BM_PeakMemoryMenu(benchmark::State& state) {
  Startup(state, {"--headless", "--start-scene", "2", "--max-seconds", "600"});
}
BENCHMARK(BM_PeakMemoryMenu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The whole opening (its 44 s story track and the effects mixed into it) into the menu, headless.
void BM_PeakMemoryOpening(benchmark::State& state) {
  Startup(state, {"--headless", "--start-scene", "1", "--max-seconds", "50"});
}
BENCHMARK(BM_PeakMemoryOpening)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// A window run of the menu long enough for the background to render every clip of the library.
void BM_PeakMemoryWindowAllClips(benchmark::State& state) {
  Startup(state, {"--start-scene", "2", "--max-seconds", "3"});
}
BENCHMARK(BM_PeakMemoryWindowAllClips)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
