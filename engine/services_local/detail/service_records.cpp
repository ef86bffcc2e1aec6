/*
 * Stores best scores and achievement progress in two SQLite tables. The rules for keeping the
 * better value live in the SQL upserts, so a report is a single statement with no read beforehand.
 * Each method prepares its own statement, binds values, steps it and finalizes it on return. With
 * no open database the statement is empty, and methods answer false, no value or an empty list.
 */
#include "engine/services_local/detail/service_records.h"

#include <sqlite3.h>

#include "engine/store/sqlite_file.h"

namespace engine::detail {

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT PRIMARY KEY, best INTEGER NOT NULL, "
    "reported_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements (achievement TEXT PRIMARY KEY, progress REAL NOT NULL, "
    "unlocked_at INTEGER);";
// Only a strictly higher score changes the row. With 500 stored, a report of 400 or 500 leaves
// both the best and its time alone, and still counts as a successful write.
constexpr const char* kReportScore =
    "INSERT INTO scores (leaderboard, best, reported_at) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(leaderboard) DO UPDATE SET best = excluded.best, reported_at = excluded.reported_at "
    "WHERE excluded.best > scores.best";
// CASE without ELSE gives NULL below 100. Reports of 60, then 100 at time 50, then 30 at time 90
// leave progress 100 and unlock time 50, since MAX keeps the higher progress and COALESCE the
// first time.
constexpr const char* kReportProgress =
    "INSERT INTO achievements (achievement, progress, unlocked_at) "
    "VALUES (?1, ?2, CASE WHEN ?2 >= 100 THEN ?3 END) "
    "ON CONFLICT(achievement) DO UPDATE SET progress = MAX(progress, excluded.progress), "
    "unlocked_at = COALESCE(unlocked_at, excluded.unlocked_at)";

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db && sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
  }
  // Finalizing a null statement does nothing, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return st_ != nullptr; }
  sqlite3_stmt* get() const { return st_; }
  void Bind(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
    // Parameters count from 1, result columns from 0.
    sqlite3_bind_text(st_, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  void Bind(int i, int64_t v) { sqlite3_bind_int64(st_, i, v); }
  void Bind(int i, double v) { sqlite3_bind_double(st_, i, v); }
  int Step() { return sqlite3_step(st_); }
  std::string Text(int col) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    // SQLite returns null for a NULL column, and a std::string must not be built from that.
    return t ? t : "";
  }

 private:
  sqlite3_stmt* st_ = nullptr;
};

// Expects the columns in the order achievement, progress, unlocked_at, so both queries that use it
// must select them that way.
AchievementRecord ReadAchievement(Statement& st) {
  AchievementRecord r;
  r.achievementId = st.Text(0);
  r.progress = sqlite3_column_double(st.get(), 1);
  // Reading NULL as an integer would give 0, which would look like an unlock at time 0.
  if (sqlite3_column_type(st.get(), 2) != SQLITE_NULL) r.unlockedAt = sqlite3_column_int64(st.get(), 2);
  return r;
}
}  // namespace

ServiceRecords::~ServiceRecords() {
  Close();
}

void ServiceRecords::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool ServiceRecords::Open(const std::string& path, std::string* error) {
  // The previous database is closed first, so a failed Open leaves none open.
  Close();
  db_ = OpenSqliteFile(path, kSchema, error);
  return db_ != nullptr;
}

bool ServiceRecords::ReportScore(const std::string& leaderboardId, int64_t score, int64_t now) {
  Statement st(db_, kReportScore);
  if (!st) return false;
  st.Bind(1, leaderboardId);
  st.Bind(2, score);
  st.Bind(3, now);
  return st.Step() == SQLITE_DONE;
}

bool ServiceRecords::ReportProgress(const std::string& achievementId, double progress, int64_t now) {
  Statement st(db_, kReportProgress);
  if (!st) return false;
  st.Bind(1, achievementId);
  st.Bind(2, progress);
  st.Bind(3, now);
  return st.Step() == SQLITE_DONE;
}

std::optional<int64_t> ServiceRecords::BestScore(const std::string& leaderboardId) const {
  Statement st(db_, "SELECT best FROM scores WHERE leaderboard = ?1");
  if (!st) return std::nullopt;
  st.Bind(1, leaderboardId);
  // An unknown leaderboard and a failed read both give no value.
  if (st.Step() != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(st.get(), 0);
}

std::optional<AchievementRecord> ServiceRecords::Achievement(const std::string& achievementId) const {
  Statement st(db_, "SELECT achievement, progress, unlocked_at FROM achievements WHERE achievement = ?1");
  if (!st) return std::nullopt;
  st.Bind(1, achievementId);
  if (st.Step() != SQLITE_ROW) return std::nullopt;
  return ReadAchievement(st);
}

std::vector<ScoreRecord> ServiceRecords::Scores() const {
  std::vector<ScoreRecord> out;
  Statement st(db_, "SELECT leaderboard, best, reported_at FROM scores ORDER BY leaderboard");
  if (!st) return out;
  // Ends on the last row or on an error, so a failed read returns the rows read so far.
  while (st.Step() == SQLITE_ROW)
    out.push_back({st.Text(0), sqlite3_column_int64(st.get(), 1), sqlite3_column_int64(st.get(), 2)});
  return out;
}

std::vector<AchievementRecord> ServiceRecords::Achievements() const {
  std::vector<AchievementRecord> out;
  Statement st(db_, "SELECT achievement, progress, unlocked_at FROM achievements ORDER BY achievement");
  if (!st) return out;
  while (st.Step() == SQLITE_ROW) out.push_back(ReadAchievement(st));
  return out;
}

}  // namespace engine::detail
