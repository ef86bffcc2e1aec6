#include "engine/automation/script.h"

#include <cstdlib>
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
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    if (line[i] == '"') {
      std::string w;
      ++i;
      bool closed = false;
      while (i < line.size()) {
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
      out.push_back(w);
      continue;
    }
    std::string w;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    out.push_back(w);
  }
  return true;
}

bool Number(const std::string& s, float& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtof(s.c_str(), &end);
  return end && *end == '\0';
}

bool Integer(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtol(s.c_str(), &end, 10);
  return end && *end == '\0';
}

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
  auto fail = [&](const std::string& msg) -> std::optional<Script> {
    if (error) *error = path + ":" + std::to_string(lineNo) + ": " + msg + " (\"" + line + "\")";
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::vector<std::string> w;
    std::string why;
    if (!Tokenize(line, w, why)) return fail(why);
    if (w.empty()) continue;
    ScriptCommand c{};
    c.line = lineNo;
    const std::string& cmd = w[0];
    const size_t n = w.size() - 1;
    auto nums = [&](size_t from, size_t count) {
      for (size_t k = from; k < from + count; ++k) {
        float v;
        if (!Number(w[k], v)) return false;
        c.numbers.push_back(v);
      }
      return true;
    };
    auto optTimeout = [&](size_t at) {
      if (w.size() <= at) return true;
      float v;
      if (!Number(w[at], v) || v < 0) return false;
      c.numbers.push_back(v);
      return w.size() == at + 1;
    };
    if (cmd == "store") {
      if (n != 2 || !Integer(w[2])) return fail("usage: store KEY VALUE (VALUE a whole number)");
      c.kind = Kind::Store;
      c.words = {w[1]};
      nums(2, 1);
    } else if (cmd == "wait") {
      if (n != 1 || !nums(1, 1) || c.numbers[0] < 0) return fail("usage: wait SECONDS");
      c.kind = Kind::Wait;
    } else if (cmd == "frames") {
      if (n != 1 || !Integer(w[1]) || !nums(1, 1) || c.numbers[0] < 0) return fail("usage: frames N");
      c.kind = Kind::Frames;
    } else if (cmd == "tap" || cmd == "press") {
      const bool tap = cmd == "tap";
      float v;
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
      if (n != 5 || !nums(1, 5) || c.numbers[4] < 0) return fail("usage: swipe X1 Y1 X2 Y2 SECONDS");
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
      const std::string what = n >= 1 ? w[1] : "";
      if (what == "scene" && n == 2) {
        c.kind = Kind::ExpectScene;
        c.words = {w[2]};
      } else if (what == "store" && n == 3 && Integer(w[3])) {
        c.kind = Kind::ExpectStore;
        c.words = {w[2]};
        nums(3, 1);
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
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = path + ": cannot read the script";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return ParseScript(ss.str(), path, error);
}

}  // namespace engine
