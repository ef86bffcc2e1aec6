/*
 * Ties a recording to a run, at both ends of its life. For a replay, the recorded settings
 * overwrite the options, the starting store is written to a temporary folder, and afterwards the
 * outcome is compared with what the recording claims. For a new recording, the header takes the
 * same settings and the store's contents before play changes them.
 */
#include "app/replay_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "app/build_id.h"
#include "engine/core/engine.h"

namespace moxel::app {

namespace fs = std::filesystem;

std::optional<engine::Recording> LoadForReplay(const std::string& path, Options& o) {
  std::string error;
  auto r = engine::LoadRecording(path, &error, BuildId());
  if (!r) {
    std::fprintf(stderr, "moxel: %s\n", error.c_str());
    return std::nullopt;
  }
  o.seed = r->seed;
  o.displayWidth = r->displayWidth;
  o.displayHeight = r->displayHeight;
  o.touch = r->touch;
  o.startScene = r->startScene;
  // RecordingHeader stores 0 for a window run, which has no fixed rate; 60 stands in, so that 1 /
  // fps stays finite.
  o.fps = r->fps > 0 ? r->fps : 60;
  o.headless = !o.watch;
  return r;
}

ReplayStore::~ReplayStore() {
  if (dir_.empty()) return;
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

bool ReplayStore::Create(const engine::Recording& r, std::string* error) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "moxel-replay-XXXXXX").string();
  if (ec || !::mkdtemp(pattern.data())) {
    *error = "cannot make a folder for the replay's store";
    return false;
  }
  // Set as soon as the folder exists, so the destructor removes it even when a later step fails.
  dir_ = pattern;
  storePath_ = (fs::path(dir_) / "settings.db").string();
  engine::Store store;
  if (!store.Open(storePath_, error)) return false;
  {
    // The inner block ends the batch before Flush is asked for the result.
    engine::Store::Batch batch(store);
    for (auto& [k, v] : r.startStore) store.Write(k, v);
  }
  if (!store.Flush(true)) {
    *error = "cannot write the replay's store";
    return false;
  }
  return true;
}

engine::Recording RecordingHeader(const Options& o, const engine::Engine& e) {
  engine::Recording r;
  r.build = BuildId();
  r.seed = o.seed;
  r.displayWidth = o.displayWidth;
  r.displayHeight = o.displayHeight;
  r.touch = o.touch;
  r.startScene = o.startScene;
  r.fps = o.headless ? o.fps : 0;
  r.startStore = e.store.All();
  return r;
}

std::string LastRunRecordingPath(const std::string& storePath) {
  const fs::path dir = fs::path(storePath).parent_path();
  const fs::path last = dir / "last-run.mxr";
  std::error_code ec;
  // Must happen before the new recording is opened under the same name. The rename replaces an
  // older previous-run file, so two runs are kept; a failure here is ignored.
  if (fs::exists(last, ec)) fs::rename(last, dir / "previous-run.mxr", ec);
  return last.string();
}

int ReportVerification(const engine::Recording& r, const engine::Engine& e, uint64_t traceDigest) {
  nlohmann::json changed = nlohmann::json::object();
  const auto& final = e.store.All();
  // With a start of {a:1, b:2} and an end of {a:1, b:3, c:4}, this lists b:3 and c:4. A key that
  // vanished is not listed, but still fails the comparison with finalStore.
  for (auto& [k, v] : final) {
    auto it = r.startStore.find(k);
    if (it == r.startStore.end() || it->second != v) changed[k] = v;
  }
  char digest[24];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(traceDigest));
  const bool storeMatches = final == r.finalStore;
  const bool traceMatches = traceDigest == r.traceDigest;
  nlohmann::json out = {{"store", changed},
                        {"trace", digest},
                        {"frames", e.time.Frame()},
                        {"match", storeMatches && traceMatches}};
  // Only the differences are printed: the recording's value where the replay differs or lacks the
  // key, null for a key only the replay has.
  if (!storeMatches) {
    nlohmann::json claimed = nlohmann::json::object();
    for (auto& [k, v] : r.finalStore)
      if (auto it = final.find(k); it == final.end() || it->second != v) claimed[k] = v;
    for (auto& [k, v] : final)
      if (!r.finalStore.count(k)) claimed[k] = nullptr;
    out["claimed"] = claimed;
  }
  if (!traceMatches) {
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(r.traceDigest));
    out["claimedTrace"] = digest;
  }
  std::cout << out.dump() << std::endl;
  return storeMatches && traceMatches ? 0 : 1;
}

}  // namespace moxel::app
