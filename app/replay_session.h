// The app's side of recordings: --record, --replay, --verify and the last run kept beside the
// store of a window run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/app.h"
#include "engine/replay/recording.h"

namespace engine {
class Engine;
}

namespace moxel::app {

// Loads the recording of --replay or --verify and takes the run's settings from it (seed,
// display, touch, start scene, clock; headless unless watching). Prints why and returns nullopt
// when the file is unusable or from another build.
std::optional<engine::Recording> LoadForReplay(const std::string& path, Options& options);

// A private folder with a copy of a recording's starting store; removed with this object.
class ReplayStore {
 public:
  ReplayStore() = default;
  ~ReplayStore();
  ReplayStore(const ReplayStore&) = delete;
  ReplayStore& operator=(const ReplayStore&) = delete;
  // False (and the reason) when the folder or the store cannot be made.
  bool Create(const engine::Recording& recording, std::string* error);
  const std::string& path() const { return storePath_; }

 private:
  std::string dir_, storePath_;
};

// The header of a recording of this run: its settings and the store as it is now.
engine::Recording RecordingHeader(const Options& options, const engine::Engine& engine);

// Where a window run keeps its recording: beside the store; the one before moves aside.
std::string LastRunRecordingPath(const std::string& storePath);

// Prints the settings the replayed run changed and its trace digest as JSON; 0 when they match
// what the recording claims, 1 when not.
int ReportVerification(const engine::Recording& recording, const engine::Engine& engine,
                       uint64_t traceDigest);

}  // namespace moxel::app
