#include "app/app.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "app/replay_session.h"
#include "app/systems.h"
#include "engine/automation/runner.h"
#include "engine/core/engine.h"
#include "engine/platform/config.h"
#include "engine/platform/file_sync.h"
#include "engine/platform/main_loop.h"
#include "engine/replay/replay.h"

namespace moxel::app {

std::string DefaultStorePath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/moxel/settings.db";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/moxel/settings.db";
  return "moxel-settings.db";
}

namespace {

// A whole number of plain digits within [lo, hi] (no sign, no wrap-around).
bool Digits(const std::string& s, unsigned long long lo, unsigned long long hi, unsigned long long& v) {
  if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  v = std::strtoull(s.c_str(), nullptr, 10);
  return errno != ERANGE && v >= lo && v <= hi;
}

bool ParseDisplay(const std::string& s, int& w, int& h) {
  const size_t x = s.find_first_of("xX");
  unsigned long long a = 0, b = 0;
  if (x == std::string::npos || !Digits(s.substr(0, x), 16, 16384, a) ||
      !Digits(s.substr(x + 1), 16, 16384, b))
    return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// 0 when parsing went fine and the program should run; otherwise the exit status.
std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Moxel: a one-finger arcade collection"};
  std::string display = "1080x1920";
  cli.add_flag("--headless", o.headless, "no window and no audio device; frames on a simulated clock");
  cli.add_option("--display", display, "the phone display the game sees, WxH (default 1080x1920)");
  cli.add_flag("--touch", o.touch, "the pointer is a touch (mobile input rules)");
  cli.add_option("--store", o.storePath, "settings store file (default under the user's data folder)");
  std::string seed = "1", maxSeconds = "0";
  cli.add_option("--seed", seed, "seed of the random source, 0 to 18446744073709551615");
  cli.add_option("--script", o.scriptPath, "run an automation script (.mxs)");
  cli.add_option("--trace", o.tracePath, "write the event trace as JSON lines (- for standard output)");
  cli.add_option("--max-seconds", maxSeconds,
                 "stop after this many simulated seconds (up to a day; 0: no limit)");
  cli.add_option("--start-scene", o.startScene, "boot the persistent object, then load this scene at once")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--print-store", o.printStore, "print every settings key as JSON on exit");
  cli.add_flag("--autopilot", o.autopilot, "a built-in player plays each mini-game it meets");
  cli.add_option("--fps", o.fps, "simulated frames per second of a headless run (default 60)")
      ->check(CLI::Range(1, 1000));
  cli.add_option("--record", o.recordPath, "write a recording of this run (see docs/replays.md)");
  cli.add_option("--replay", o.replayPath, "run a recording, headless unless --watch");
  cli.add_option("--verify", o.verifyPath, "re-simulate a recording; print and check its final settings");
  cli.add_flag("--watch", o.watch, "show a --replay in a window, at the recorded pace");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  const bool replaying = !o.replayPath.empty() || !o.verifyPath.empty();
  if (!o.replayPath.empty() + !o.verifyPath.empty() + !o.recordPath.empty() > 1) {
    std::fprintf(stderr, "moxel: --record, --replay and --verify go one at a time\n");
    return 2;
  }
  if (replaying) {
    // A recording brings the run's settings; a second source for them would be ignored.
    for (const char* opt :
         {"--script", "--autopilot", "--seed", "--display", "--touch", "--start-scene", "--fps", "--store"}) {
      if (cli.count(opt) == 0) continue;
      std::fprintf(stderr, "moxel: %s takes its settings from the recording; drop %s\n",
                   o.replayPath.empty() ? "--verify" : "--replay", opt);
      return 2;
    }
  }
  if (o.watch && (o.replayPath.empty() || o.headless)) {
    std::fprintf(stderr, "moxel: --watch goes with --replay, without --headless\n");
    return 2;
  }
  if (!ParseDisplay(display, o.displayWidth, o.displayHeight)) {
    std::fprintf(stderr, "moxel: --display wants WxH, for example 1080x1920 (got '%s')\n", display.c_str());
    return 2;
  }
  unsigned long long seedValue = 0;
  if (!Digits(seed, 0, UINT64_MAX, seedValue)) {
    std::fprintf(stderr, "moxel: --seed wants a whole number from 0 to 18446744073709551615 (got '%s')\n",
                 seed.c_str());
    return 2;
  }
  o.seed = seedValue;
  char* end = nullptr;
  errno = 0;
  const double limit = std::strtod(maxSeconds.c_str(), &end);
  if (maxSeconds.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(limit) || limit < 0 ||
      limit > engine::kScriptMaxSeconds) {
    std::fprintf(stderr, "moxel: --max-seconds wants seconds from 0 to 86400 (got '%s')\n",
                 maxSeconds.c_str());
    return 2;
  }
  o.maxSeconds = limit;
  if (o.storePath.empty() && !replaying) o.storePath = DefaultStorePath();
  return std::nullopt;
}

void PrintStore(const engine::Engine& e) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : e.store.All()) j[k] = v;
  std::cout << j.dump() << std::endl;
}

}  // namespace

namespace {

// Everything a run holds between frames, on the heap: a browser loop leaves main by unwinding
// and comes back for each frame, so nothing of the run may live in main's locals.
class Run final : public engine::MainLoop {
 public:
  explicit Run(GameHooks game) : game_(std::move(game)) {}
  Options o;
  // Sets the run up; an exit status when it ends before the first frame.
  std::optional<int> Start();
  bool Frame() override;
  int Finish() override;

 private:
  using Clock = std::chrono::steady_clock;
  // Settings writes from outside the game (a script's store lines) are inputs of the run.
  template <class F>
  auto NoteStoreWrites(int64_t frame, F&& run) {
    if (!recorder_) return run();
    auto traceWrite = e_->store.onWrite;
    e_->store.onWrite = [&](const std::string& k, int32_t v) {
      traceWrite(k, v);
      recorder_->NoteStoreWrite(frame, k, v);
    };
    auto result = run();
    e_->store.onWrite = traceWrite;
    return result;
  }

  GameHooks game_;
  std::optional<engine::Recording> replay_;
  ReplayStore replayStore_;
  std::string recordPath_;
  bool keepLastRun_ = false;
  std::optional<engine::Script> script_;
  engine::TraceDigest digest_;  // outlives the engine, whose last events it still hears
  std::ofstream traceFile_;     // likewise
  std::unique_ptr<engine::Engine> e_;
  engine::Recorder* recorder_ = nullptr;
  std::optional<engine::ScriptRunner> runner_;
  std::optional<engine::Player> player_;
  float frameTime_ = 1.f / 60.f;
  int status_ = 0;
  bool scriptDone_ = false;
  Clock::time_point last_;
};

std::optional<int> Run::Start() {
  // A replay runs on a private copy of the recording's starting store.
  if (const std::string& path = o.replayPath.empty() ? o.verifyPath : o.replayPath; !path.empty()) {
    replay_ = LoadForReplay(path, o);
    if (!replay_) return 2;
    std::string error;
    if (!replayStore_.Create(*replay_, &error)) {
      std::fprintf(stderr, "moxel: %s\n", error.c_str());
      return 2;
    }
    o.storePath = replayStore_.path();
  }
  // A window run keeps its recording beside the store, for a bug report.
  recordPath_ = o.recordPath;
  keepLastRun_ = recordPath_.empty() && !o.headless && !replay_;

  if (!o.scriptPath.empty()) {
    std::string error;
    script_ = engine::LoadScript(o.scriptPath, &error);
    if (!script_) {
      std::fprintf(stderr, "moxel: %s\n", error.c_str());
      return 2;
    }
    o.offscreenRender = o.headless && script_->TakesScreenshots();
  }

  engine::EngineConfig config;
  config.seed = o.seed;
  config.displayWidth = o.displayWidth;
  config.displayHeight = o.displayHeight;
  e_ = std::make_unique<engine::Engine>(config);
  engine::Engine& e = *e_;
  e.input.SetMobile(o.touch);
  e.input.SetReplaying(replay_.has_value());
  if (replay_ || !recordPath_.empty() || keepLastRun_) digest_.Attach(e.trace);

  if (!o.tracePath.empty()) {
    if (o.tracePath == "-") {
      e.trace.SetSink([](const nlohmann::json& j) { std::cout << j.dump() << '\n' << std::flush; });
    } else {
      traceFile_.open(o.tracePath, std::ios::trunc);
      if (!traceFile_) {
        std::fprintf(stderr, "moxel: cannot write the trace file %s\n", o.tracePath.c_str());
        return 2;
      }
      e.trace.SetSink([this](const nlohmann::json& j) { traceFile_ << j.dump() << '\n' << std::flush; });
    }
  }

  {
    std::string error, warning;
    if (!e.store.Open(o.storePath, &error, &warning)) {
      std::fprintf(stderr, "moxel: cannot use the settings store: %s\n", error.c_str());
      return 2;
    }
    if (!warning.empty()) e.log.Warn(warning);
    // Where files live only in memory until handed to lasting storage (a browser's), each
    // committed write is handed on.
    e.store.onCommit = engine::PersistFiles;
  }

  if (!recordPath_.empty() || keepLastRun_) {
    if (keepLastRun_) recordPath_ = LastRunRecordingPath(o.storePath);
    auto writer = std::make_unique<engine::RecordingWriter>();
    std::string error;
    if (writer->Open(recordPath_, RecordingHeader(o, e), &error)) {
      recorder_ = &e.AddSystem(std::make_unique<engine::Recorder>(e, std::move(writer), !o.headless));
    } else if (keepLastRun_) {
      e.log.Warn(error);  // the game still starts; only the bug report is missing
    } else {
      std::fprintf(stderr, "moxel: %s\n", error.c_str());
      return 2;
    }
  }

  if (!InstallEngineSystems(e, o)) return 2;
  if (game_.install && !game_.install(e)) return 2;

  frameTime_ = 1.f / static_cast<float>(o.fps);
  if (script_) {
    runner_.emplace(e, std::move(*script_), frameTime_);
    if (game_.setAutopilot) runner_->setAutopilot = [this](bool on) { game_.setAutopilot(*e_, on); };
    if (NoteStoreWrites(0, [&] { return runner_->RunPreamble(); }) == engine::ScriptRunner::Status::Failed) {
      std::fprintf(stderr, "moxel: %s\n", runner_->failure().c_str());
      return 1;
    }
  }
  if (o.autopilot && game_.setAutopilot) game_.setAutopilot(e, true);
  if (replay_) {
    player_.emplace(*replay_);
    player_->Feed(e, 0);
  }

  e.Boot(0);
  if (o.startScene >= 0) {
    if (!e.scenes.Has(o.startScene)) {
      std::fprintf(stderr, "moxel: --start-scene %d: no such scene\n", o.startScene);
      return 2;
    }
    if (o.startScene != 0) e.LoadSceneNow(o.startScene);
  }
  // The first frame has no frame before it to keep its distance from: it follows start-up at
  // once, as one period long as the ones after it.
  last_ =
      Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
  return std::nullopt;
}

bool Run::Frame() {
  engine::Engine& e = *e_;
  const int64_t frame = static_cast<int64_t>(e.time.Frame()) + 1;
  if (replay_) {
    if (frame > replay_->frames) return false;
    player_->Feed(e, frame);
  }
  if (runner_ && !scriptDone_) {
    const auto s = NoteStoreWrites(frame, [&] { return runner_->BeforeFrame(); });
    if (s == engine::ScriptRunner::Status::Failed) {
      std::fprintf(stderr, "moxel: %s\n", runner_->failure().c_str());
      status_ = 1;
      return false;
    }
    if (s == engine::ScriptRunner::Status::Quit) return false;
    if (s == engine::ScriptRunner::Status::Finished) {
      scriptDone_ = true;
      if (o.headless) return false;
    }
  }
  if (game_.beforeFrame) game_.beforeFrame(e);
  float dt = replay_ ? replay_->FrameTime(frame) : frameTime_;
  if (!o.headless) {
    // A window runs in real time, capped at 60 frames per second (a replay at its own pace)
    // unless the host paces the frames itself; frame times are whole ticks of 0.1 ms, as a
    // recording keeps them.
    const auto period = std::chrono::duration<double>(replay_ ? dt : 1.0 / 60.0);
    auto now = Clock::now();
    const auto spent = now - last_;
    if (!engine::kHostPacesFrames && spent < period) std::this_thread::sleep_for(period - spent);
    now = Clock::now();
    if (!replay_)
      dt = engine::SecondsFromTicks(engine::FrameTicks(std::chrono::duration<double>(now - last_).count()));
    last_ = now;
  }
  e.RunFrame(dt);
  if (e.QuitRequested()) return false;
  if (o.maxSeconds > 0 && e.time.RealNow() + 1e-9 >= o.maxSeconds) return false;
  return true;
}

int Run::Finish() {
  engine::Engine& e = *e_;
  // Store writes the recorded run made after its last frame, before it stopped.
  if (replay_ && e.time.Frame() == replay_->frames) player_->Feed(e, replay_->frames + 1);
  // Settings that could not be saved during the run get a last try; failing that, the run did
  // not end well even if everything else did.
  if (!e.store.Flush(true)) {
    std::string keys;
    for (const std::string& k : e.store.unsaved()) keys += (keys.empty() ? "" : ", ") + k;
    e.log.Error("settings not saved to " + e.store.path() + ": " + keys);
    std::fprintf(stderr, "moxel: settings not saved to %s: %s\n", e.store.path().c_str(), keys.c_str());
    if (status_ == 0) status_ = 2;
  }
  // A replay ends as the recorded run did.
  e.trace.Emit("quit", {{"status", replay_ && status_ == 0 ? replay_->status : status_}});
  if (recorder_ && !recorder_->Finish(status_, digest_.value())) {
    std::fprintf(stderr, "moxel: the recording %s could not be written in full\n", recordPath_.c_str());
    if (status_ == 0 && !keepLastRun_) status_ = 2;
  }
  if (o.printStore) PrintStore(e);
  const int status = o.verifyPath.empty() ? status_ : ReportVerification(*replay_, e, digest_.value());
  // Every write the run makes is committed or closed by now; what is left (freeing the scenes,
  // the GL context, the sound device, SDL) only costs time. A replay's private store folder
  // goes with the teardown.
  if (game_.exitAfterRun && !replay_) {
    traceFile_.close();
    engine::ExitNow(status);
  }
  return status;
}

}  // namespace

int Main(int argc, char** argv, const GameHooks& game) {
  auto run = std::make_unique<Run>(game);
  if (auto code = ParseOptions(argc, argv, run->o)) return *code;
  if (auto code = run->Start()) return *code;
  const bool window = !run->o.headless;
  return engine::RunMainLoop(std::move(run), window);
}

}  // namespace moxel::app
