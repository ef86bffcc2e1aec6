/*
 * Turns script text into a list of commands, or into one error that names the line. LoadScript
 * reads the file and passes its text to ParseScript, which splits each line with Tokenize, picks
 * the command by the first word and stores the rest in words, numbers or integer. Argument counts
 * and number ranges are checked here, so whoever executes a command can index those fields by
 * position; only the timeout of an until may be absent. The first bad line ends the parse and no
 * partial script is returned.
 */
#include "engine/automation/script.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

// Splits a line into words; double-quoted strings are one word ("Skip Button").
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& why) {
  size_t i = 0;
  while (i < line.size()) {
    // A carriage return counts as a space, so files with Windows line endings parse the same.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    // Starts a comment only where a word could begin: a#b is one word, and inside quotes # is
    // plain text.
    if (line[i] == '#') break;
    if (line[i] == '"') {
      std::string w;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash takes the next character as it is: \" gives a quote, and \n gives the letter
        // n, not a line break.
        if (line[i] == '\\' && i + 1 < line.size()) {
          w += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        w += line[i++];
      }
      if (!closed) {
        why = "unterminated quoted string";
        return false;
      }
      // Pushed even when empty, so "" is a real argument, for example to expect an empty text.
      // Characters right after the closing quote start a new word.
      out.push_back(w);
      continue;
    }
    // A quote inside an unquoted word is an ordinary character; only one at the start opens a
    // string.
    std::string w;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    out.push_back(w);
  }
  return true;
}

// A finite number (no nan or inf), as a coordinate or a time.
bool Number(const std::string& s, float& v) {
  // With nothing to read, strtod would stop at the terminator and look like a successful 0.
  if (s.empty()) return false;
  char* end = nullptr;
  // strtod sets errno only on an error, so an old value has to be cleared first.
  errno = 0;
  const double d = std::strtod(s.c_str(), &end);
  // strtod accepts a numeric prefix, so end must be at the terminator: "12px" fails. v is left
  // unchanged on failure.
  if (!end || *end != '\0' || errno == ERANGE || !std::isfinite(d) || std::abs(d) > 1e9) return false;
  v = static_cast<float>(d);
  return true;
}

// A time in seconds from 0 to a simulated day.
bool Seconds(const std::string& s, float& v) {
  return Number(s, v) && v >= 0 && v <= kScriptMaxSeconds;
}

// A whole number within [lo, hi], read exactly (never through a float).
bool Integer(const std::string& s, int64_t lo, int64_t hi, int64_t& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long x = std::strtoll(s.c_str(), &end, 10);
  // On overflow strtoll returns the nearest limit, which could lie within lo and hi, so ERANGE is
  // tested as well.
  if (!end || *end != '\0' || errno == ERANGE || x < lo || x > hi) return false;
  v = x;
  return true;
}

bool Int32(const std::string& s, int64_t& v) { return Integer(s, INT32_MIN, INT32_MAX, v); }

}  // namespace

bool Script::TakesScreenshots() const {
  for (auto& c : commands)
    if (c.kind == Kind::Screenshot) return true;
  return false;
}

std::optional<Script> ParseScript(const std::string& text, const std::string& path, std::string* error) {
  Script script;
  script.path = path;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // Captures line and lineNo by reference, so the message quotes the line being parsed at the time
  // of the call.
  auto fail = [&](const std::string& msg) -> std::optional<Script> {
    if (error) *error = path + ":" + std::to_string(lineNo) + ": " + msg + " (\"" + line + "\")";
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // The number parsers stop at a NUL, so "12", a NUL and more text would otherwise pass as 12.
    if (line.find('\0') != std::string::npos) return fail("a NUL byte in the line");
    std::vector<std::string> w;
    std::string why;
    if (!Tokenize(line, w, why)) return fail(why);
    // Blank and comment-only lines give no words, but they are already counted, which keeps
    // reported line numbers right.
    if (w.empty()) continue;
    ScriptCommand c{};
    c.line = lineNo;
    const std::string& cmd = w[0];
    // The number of arguments, without the command word itself.
    const size_t n = w.size() - 1;
    // Indexes w without a bounds check, so callers test n first.
    auto nums = [&](size_t from, size_t count) {
      for (size_t k = from; k < from + count; ++k) {
        float v;
        if (!Number(w[k], v)) return false;
        c.numbers.push_back(v);
      }
      return true;
    };
    // A missing timeout is accepted and leaves numbers empty, which tells the runner to use its
    // default. Words after the timeout are rejected.
    auto optTimeout = [&](size_t at) {
      if (w.size() <= at) return true;
      float v;
      if (!Seconds(w[at], v)) return false;
      c.numbers.push_back(v);
      return w.size() == at + 1;
    };
    if (cmd == "store") {
      if (n != 2 || !Int32(w[2], c.integer))
        return fail("usage: store KEY VALUE (VALUE a whole number of 32 bits)");
      c.kind = Kind::Store;
      c.words = {w[1]};
    } else if (cmd == "wait") {
      float v;
      if (n != 1 || !Seconds(w[1], v)) return fail("usage: wait SECONDS (0 to a simulated day)");
      c.numbers.push_back(v);
      c.kind = Kind::Wait;
    } else if (cmd == "frames") {
      // At most a simulated day at 240 frames a second.
      if (n != 1 || !Integer(w[1], 0, static_cast<int64_t>(kScriptMaxSeconds) * 240, c.integer))
        return fail("usage: frames N (0 to a simulated day of frames)");
      c.kind = Kind::Frames;
    } else if (cmd == "tap" || cmd == "press") {
      const bool tap = cmd == "tap";
      float v;
      // Both words are tried before anything is stored, so nums cannot fail below. A single word
      // is taken as a name, even "12".
      if (n == 2 && Number(w[1], v) && Number(w[2], v)) {
        nums(1, 2);
        c.kind = tap ? Kind::TapAt : Kind::PressAt;
      } else if (n == 1) {
        c.kind = tap ? Kind::TapName : Kind::PressName;
        c.words = {w[1]};
      } else {
        return fail("usage: " + cmd + " X Y | " + cmd + " NAME");
      }
    } else if (cmd == "move") {
      if (n != 2 || !nums(1, 2)) return fail("usage: move X Y");
      c.kind = Kind::Move;
    } else if (cmd == "release") {
      if (n != 0) return fail("usage: release");
      c.kind = Kind::Release;
    } else if (cmd == "swipe") {
      float v;
      // The order matters: the four coordinates take numbers 0 to 3 and the duration is added as
      // number 4.
      if (n != 5 || !nums(1, 4) || !Seconds(w[5], v)) return fail("usage: swipe X1 Y1 X2 Y2 SECONDS");
      c.numbers.push_back(v);
      c.kind = Kind::Swipe;
    } else if (cmd == "app-pause" || cmd == "app-resume") {
      if (n != 0) return fail("usage: " + cmd);
      c.kind = cmd == "app-pause" ? Kind::AppPause : Kind::AppResume;
    } else if (cmd == "until") {
      if (n >= 2 && w[1] == "scene") {
        c.kind = Kind::UntilScene;
        c.words = {w[2]};
        if (!optTimeout(3)) return fail("usage: until scene NAME|INDEX [TIMEOUT]");
      } else if (n >= 3 && w[1] == "state") {
        c.kind = Kind::UntilState;
        c.words = {w[2], w[3]};
        if (!optTimeout(4)) return fail("usage: until state OBJECT STATE [TIMEOUT]");
      } else {
        return fail("usage: until scene NAME|INDEX [TIMEOUT] | until state OBJECT STATE [TIMEOUT]");
      }
    } else if (cmd == "expect") {
      // Without arguments this is empty, matches no kind and ends in the usage message.
      const std::string what = n >= 1 ? w[1] : "";
      if (what == "scene" && n == 2) {
        c.kind = Kind::ExpectScene;
        c.words = {w[2]};
      } else if (what == "store" && n == 3 && Int32(w[3], c.integer)) {
        c.kind = Kind::ExpectStore;
        c.words = {w[2]};
      } else if (what == "state" && n == 3) {
        c.kind = Kind::ExpectState;
        c.words = {w[2], w[3]};
      } else if (what == "active" && n == 3 && (w[3] == "true" || w[3] == "false")) {
        c.kind = Kind::ExpectActive;
        c.words = {w[2], w[3]};
      } else if (what == "text" && n == 3) {
        c.kind = Kind::ExpectText;
        c.words = {w[2], w[3]};
      } else {
        return fail(
            "usage: expect scene NAME|INDEX | expect store KEY VALUE | expect state OBJECT STATE | "
            "expect active NAME true|false | expect text NAME \"TEXT\"");
      }
    } else if (cmd == "autopilot") {
      if (n != 1 || (w[1] != "on" && w[1] != "off")) return fail("usage: autopilot on|off");
      c.kind = Kind::Autopilot;
      c.words = {w[1]};
    } else if (cmd == "screenshot") {
      if (n != 1) return fail("usage: screenshot PATH");
      c.kind = Kind::Screenshot;
      c.words = {w[1]};
    } else if (cmd == "quit") {
      if (n != 0) return fail("usage: quit");
      c.kind = Kind::Quit;
    } else {
      return fail("unknown command '" + cmd + "'");
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

std::optional<Script> LoadScript(const std::string& path, std::string* error) {
  std::error_code ec;
  // Some platforms let a directory be opened as a stream, so it is ruled out first. With ec the
  // call does not throw; on an error it returns false and the open below decides.
  if (std::filesystem::is_directory(path, ec)) {
    if (error) *error = path + ": a directory, not a script";
    return std::nullopt;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = path + ": cannot read the script";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  // Asks the file stream and not ss: copying an empty file sets the fail bit on ss, yet an empty
  // script is valid and gives no commands.
  if (f.bad()) {
    if (error) *error = path + ": cannot read the script";
    return std::nullopt;
  }
  return ParseScript(ss.str(), path, error);
}

}  // namespace engine
