// The event trace: one JSON object a line, each with t (simulated real seconds since start), f (frame), ev.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Time;

class Trace {
 public:
  using Sink = std::function<void(const nlohmann::json&)>;

  explicit Trace(const Time& time) : time_(time) {}
  // Where events go; no sink means events are dropped (but still counted for listeners).
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // Extra observers (the automation runner watches state changes through this).
  void AddListener(Sink listener) { listeners_.push_back(std::move(listener)); }
  bool Enabled() const { return sink_ || !listeners_.empty(); }
  // Drops the sink and the listeners (the engine does so before it tears its objects down, so
  // their way-out hooks never reach a sink that its owner has already destroyed).
  void Detach() {
    sink_ = nullptr;
    listeners_.clear();
  }

  // Emits {"t":..,"f":..,"ev":ev, ...fields}.
  void Emit(const std::string& ev, nlohmann::json fields = nlohmann::json::object());

 private:
  const Time& time_;
  Sink sink_;
  std::vector<Sink> listeners_;
};

// Log lines go to standard error and into the trace as "log" events.
class Log {
 public:
  explicit Log(Trace& trace) : trace_(trace) {}
  void Info(const std::string& text) { Write("info", text); }
  void Warn(const std::string& text) { Write("warning", text); }
  void Error(const std::string& text) { Write("error", text); }
  void SetQuiet(bool quiet) { quiet_ = quiet; }

 private:
  void Write(const char* level, const std::string& text);
  Trace& trace_;
  bool quiet_ = false;
};

}  // namespace engine
