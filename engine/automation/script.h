// Automation scripts (.mxs): one command a line, '#' comments. Parsing only; see runner.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
  enum class Kind {
    Store, Wait, Frames, TapAt, TapName, PressAt, PressName, Move, Release, Swipe, AppPause, AppResume,
    UntilScene, UntilState, ExpectScene, ExpectStore, ExpectState, ExpectActive, ExpectText, Autopilot,
    Screenshot, Quit
  };
  Kind kind;
  int line = 0;                    // 1-based line in the script
  std::vector<std::string> words;  // NAME, OBJECT, STATE, KEY, PATH, TEXT arguments
  std::vector<float> numbers;      // coordinates (display pixels) and seconds, finite
  int64_t integer = 0;             // a store value (32-bit) or a frame count, exactly as written
};

// The longest time a script may ask for in one command: a simulated day.
inline constexpr double kScriptMaxSeconds = 24 * 60 * 60;

struct Script {
  std::string path;
  std::vector<ScriptCommand> commands;
  // True when some command needs pixels (a screenshot).
  bool TakesScreenshots() const;
};

// Parses script text. On error returns nullopt and sets error to "PATH:LINE: message".
std::optional<Script> ParseScript(const std::string& text, const std::string& path, std::string* error);
// Reads and parses a file; unreadable files are an error too.
std::optional<Script> LoadScript(const std::string& path, std::string* error);

}  // namespace engine
