// The local game service's data: the best score per leaderboard and the progress and first
// unlock time per achievement, kept in SQLite (a file, or memory).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine::detail {

struct ScoreRecord {
  std::string leaderboardId;
  int64_t best = 0;
  int64_t reportedAt = 0;  // unix seconds of the report that set the best
};

struct AchievementRecord {
  std::string achievementId;
  double progress = 0;                // percent, 100 complete
  std::optional<int64_t> unlockedAt;  // unix seconds of the first completion
};

class ServiceRecords {
 public:
  ServiceRecords() = default;
  ~ServiceRecords();
  ServiceRecords(const ServiceRecords&) = delete;
  ServiceRecords& operator=(const ServiceRecords&) = delete;

  // Opens (or creates) the file; ":memory:" keeps nothing. False with the reason on failure.
  bool Open(const std::string& path, std::string* error);
  bool IsOpen() const { return db_ != nullptr; }

  // Keeps the higher of the stored best and the score; false when the write failed.
  bool ReportScore(const std::string& leaderboardId, int64_t score, int64_t now);
  // Keeps the highest progress; the first report of 100 or more sets the unlock time.
  bool ReportProgress(const std::string& achievementId, double progress, int64_t now);

  std::optional<int64_t> BestScore(const std::string& leaderboardId) const;
  std::optional<AchievementRecord> Achievement(const std::string& achievementId) const;
  std::vector<ScoreRecord> Scores() const;              // by identifier
  std::vector<AchievementRecord> Achievements() const;  // by identifier

 private:
  void Close();
  sqlite3* db_ = nullptr;
};

}  // namespace engine::detail
