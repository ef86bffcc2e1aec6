#include "app/app.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "app/systems.h"
#include "engine/automation/runner.h"
#include "engine/core/engine.h"

namespace moxel::app {

std::string DefaultStorePath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/moxel/settings.db";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/moxel/settings.db";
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
  if (x == std::string::npos || !Digits(s.substr(0, x), 16, 16384, a) || !Digits(s.substr(x + 1), 16, 16384, b))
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
  cli.add_option("--max-seconds", maxSeconds, "stop after this many simulated seconds (up to a day; 0: no limit)");
  cli.add_option("--start-scene", o.startScene, "boot the persistent object, then load this scene at once")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--print-store", o.printStore, "print every settings key as JSON on exit");
  cli.add_flag("--autopilot", o.autopilot, "a built-in player plays each mini-game it meets");
  cli.add_option("--fps", o.fps, "simulated frames per second of a headless run (default 60)")->check(CLI::Range(1, 1000));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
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
    std::fprintf(stderr, "moxel: --max-seconds wants seconds from 0 to 86400 (got '%s')\n", maxSeconds.c_str());
    return 2;
  }
  o.maxSeconds = limit;
  if (o.storePath.empty()) o.storePath = DefaultStorePath();
  return std::nullopt;
}

void PrintStore(const engine::Engine& e) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : e.store.All()) j[k] = v;
  std::cout << j.dump() << std::endl;
}

}  // namespace

int Main(int argc, char** argv, const GameHooks& game) {
  Options o;
  if (auto code = ParseOptions(argc, argv, o)) return *code;

  std::optional<engine::Script> script;
  if (!o.scriptPath.empty()) {
    std::string error;
    script = engine::LoadScript(o.scriptPath, &error);
    if (!script) {
      std::fprintf(stderr, "moxel: %s\n", error.c_str());
      return 2;
    }
    o.offscreenRender = o.headless && script->TakesScreenshots();
  }

  engine::EngineConfig config;
  config.seed = o.seed;
  config.displayWidth = o.displayWidth;
  config.displayHeight = o.displayHeight;
  engine::Engine e(config);
  e.input.SetMobile(o.touch);

  std::ofstream traceFile;
  if (!o.tracePath.empty()) {
    if (o.tracePath == "-") {
      e.trace.SetSink([](const nlohmann::json& j) { std::cout << j.dump() << '\n' << std::flush; });
    } else {
      traceFile.open(o.tracePath, std::ios::trunc);
      if (!traceFile) {
        std::fprintf(stderr, "moxel: cannot write the trace file %s\n", o.tracePath.c_str());
        return 2;
      }
      e.trace.SetSink([&traceFile](const nlohmann::json& j) { traceFile << j.dump() << '\n' << std::flush; });
    }
  }

  {
    std::string error, warning;
    if (!e.store.Open(o.storePath, &error, &warning)) {
      std::fprintf(stderr, "moxel: cannot use the settings store: %s\n", error.c_str());
      return 2;
    }
    if (!warning.empty()) e.log.Warn(warning);
  }

  if (!InstallEngineSystems(e, o)) return 2;
  if (game.install && !game.install(e)) return 2;

  std::optional<engine::ScriptRunner> runner;
  const float frameTime = 1.f / static_cast<float>(o.fps);
  if (script) {
    runner.emplace(e, std::move(*script), frameTime);
    if (game.setAutopilot) runner->setAutopilot = [&](bool on) { game.setAutopilot(e, on); };
    if (runner->RunPreamble() == engine::ScriptRunner::Status::Failed) {
      std::fprintf(stderr, "moxel: %s\n", runner->failure().c_str());
      return 1;
    }
  }
  if (o.autopilot && game.setAutopilot) game.setAutopilot(e, true);

  e.Boot(0);
  if (o.startScene >= 0) {
    if (!e.scenes.Has(o.startScene)) {
      std::fprintf(stderr, "moxel: --start-scene %d: no such scene\n", o.startScene);
      return 2;
    }
    if (o.startScene != 0) e.LoadSceneNow(o.startScene);
  }

  int status = 0;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto framePeriod = std::chrono::duration<double>(1.0 / 60.0);
  bool scriptDone = false;
  for (;;) {
    if (runner && !scriptDone) {
      const auto s = runner->BeforeFrame();
      if (s == engine::ScriptRunner::Status::Failed) {
        std::fprintf(stderr, "moxel: %s\n", runner->failure().c_str());
        status = 1;
        break;
      }
      if (s == engine::ScriptRunner::Status::Quit) break;
      if (s == engine::ScriptRunner::Status::Finished) {
        scriptDone = true;
        if (o.headless) break;
      }
    }
    float dt = frameTime;
    if (!o.headless) {
      // A window runs in real time, capped at 60 frames per second.
      auto now = Clock::now();
      const auto spent = now - last;
      if (spent < framePeriod) std::this_thread::sleep_for(framePeriod - spent);
      now = Clock::now();
      dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
      last = now;
    }
    e.RunFrame(dt);
    if (e.QuitRequested()) break;
    if (o.maxSeconds > 0 && e.time.RealNow() + 1e-9 >= o.maxSeconds) break;
  }
  // Settings that could not be saved during the run get a last try; failing that, the run did
  // not end well even if everything else did.
  if (!e.store.Flush(true)) {
    std::string keys;
    for (const std::string& k : e.store.unsaved()) keys += (keys.empty() ? "" : ", ") + k;
    e.log.Error("settings not saved to " + e.store.path() + ": " + keys);
    std::fprintf(stderr, "moxel: settings not saved to %s: %s\n", e.store.path().c_str(), keys.c_str());
    if (status == 0) status = 2;
  }
  e.trace.Emit("quit", {{"status", status}});
  if (o.printStore) PrintStore(e);
  return status;
}

}  // namespace moxel::app
