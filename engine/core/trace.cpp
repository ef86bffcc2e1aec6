/*
 * Builds each event as one JSON object and hands it to the sink first, then to the listeners in
 * the order they were added.
 */
#include "engine/core/trace.h"

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"

namespace engine {

void Trace::Emit(const std::string& ev, nlohmann::json fields) {
  if (!Enabled()) return;
  nlohmann::json line = {{"t", std::round(time_.RealNow() * 1e4) / 1e4}, {"f", time_.Frame()}, {"ev", ev}};
  // Written after t, f and ev, so a field with one of those names replaces the stamp.
  for (auto& [k, v] : fields.items()) line[k] = std::move(v);
  if (sink_) sink_(line);
  for (auto& l : listeners_) l(line);
}

void Log::Write(const char* level, const std::string& text) {
  if (!quiet_) std::fprintf(stderr, "[%s] %s\n", level, text.c_str());
  trace_.Emit("log", {{"level", level}, {"text", text}});
}

}  // namespace engine
