/*
 * Keeps integer settings in a memory cache that answers every Read, and copies each Write to an
 * SQLite table. Opening a file fills the cache from it. A write that does not reach the file
 * leaves its key in pending_, and Flush later saves the cached value of all such keys in one
 * transaction. BeginBatch and EndBatch group writes so that they are committed together or not at
 * all.
 */
#include "engine/store/store.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/store/sqlite_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
// One statement covers both a new key and a changed one. Put binds the key to ?1 and the value to
// ?2.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// SQLite integers have 64 bits, so a file may hold more than the cache can; 3000000000 is read as
// 2147483647 instead of wrapping round.
int32_t Clamp32(sqlite3_int64 v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}
}  // namespace

// Starts on an in-memory database, so reads and writes work before Open is called.
Store::Store() {
  OpenDb(":memory:", nullptr);
}
Store::~Store() {
  Flush(true);
  Close();
}

// The statement goes first: sqlite3_close refuses a connection that still has unfinalized
// statements. The null pointers let Close run again and make Put and Exec fail cleanly.
void Store::Close() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Store::OpenDb(const std::string& path, std::string* error, int* code) {
  Close();
  cache_.clear();
  pending_.clear();
  // The message is built before Close, since SQLite's error text belongs to the connection.
  auto fail = [&](const std::string& what, int rc) {
    if (error) *error = what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
    if (code) *code = rc;
    Close();
    return false;
  };
  db_ = OpenSqliteFile(path, kSchema, error, code, busyTimeoutMs);
  if (!db_) return false;
  sqlite3_stmt* st = nullptr;
  // CREATE TABLE IF NOT EXISTS leaves an existing settings table with other columns alone, so the
  // mismatch first shows here. Reporting it as SQLITE_NOTADB makes Open treat the file as damaged
  // and move it aside.
  if (int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &st, nullptr); rc != SQLITE_OK)
    return fail("cannot read " + path, rc == SQLITE_ERROR ? SQLITE_NOTADB : rc);  // another schema
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // SQLite allows NULL in a TEXT primary key, and such a row has no usable name.
    if (k) cache_[k] = Clamp32(sqlite3_column_int64(st, 1));
  }
  // Finalized before the check, because fail closes the connection and this statement would block
  // that.
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return fail("cannot read " + path, rc);
  if (int prc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr); prc != SQLITE_OK)
    return fail("cannot prepare the writes of " + path, prc);
  return true;
}

bool Store::Open(const std::string& path, std::string* error, std::string* warning) {
  std::error_code ec;
  const fs::path p(path);
  if (fs::is_directory(p, ec)) {
    if (error) *error = path + " is a directory, not a settings store file";
    return false;
  }
  ec.clear();
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  if (ec) {
    if (error) *error = "cannot create the store folder " + p.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::string why;
  int code = SQLITE_OK;
  if (OpenDb(path, &why, &code)) {
    path_ = path;
    return true;
  }
  // Only a file that is really not a usable store is moved aside; a busy or unreadable one is an
  // error the player can act on, and its data stays where it is.
  if (!fs::exists(p, ec) || !IsDamagedFileCode(code)) {
    if (error) *error = why;
    // The game can go on with an empty in-memory store although Open reports failure.
    OpenDb(":memory:", nullptr);
    return false;
  }
  fs::path aside;
  // Takes the first free number, so with ".damaged-1" present the file becomes ".damaged-2" and
  // earlier copies are kept.
  for (int n = 1;; ++n) {
    aside = p.string() + ".damaged-" + std::to_string(n);
    if (!fs::exists(aside, ec)) break;
  }
  fs::rename(p, aside, ec);
  if (ec) {
    if (error) *error = why + "; moving it aside failed: " + ec.message();
    OpenDb(":memory:", nullptr);
    return false;
  }
  // SQLite finds these side files by the database's name, so old ones would be taken as belonging
  // to the fresh file.
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(p.string() + suffix, ec);
  if (!OpenDb(path, error)) {
    OpenDb(":memory:", nullptr);
    return false;
  }
  path_ = path;
  if (warning)
    *warning = "settings store " + path + " was damaged (" + why + "); moved to " + aside.string() +
               ", starting with a fresh store";
  return true;
}

int32_t Store::Read(const std::string& key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? 0 : it->second;
}

bool Store::Exec(const char* sql) {
  return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Store::Put(const std::string& key, int32_t value) {
  if (!upsert_) return false;
  // Parameters can be bound only to a statement that has been reset.
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(upsert_, 2, value);
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  return rc == SQLITE_DONE;
}

void Store::Failed(const std::string& key) {
  // Only the first failure of a key warns; further ones stay quiet until a Flush has emptied the
  // set. The value is not stored, as Flush takes the newest one from the cache.
  const bool first = pending_.insert(key).second;
  if (first && onWarning)
    onWarning("the setting " + key + " could not be saved to " + (path_.empty() ? "the store" : path_) +
              " (" + (db_ ? sqlite3_errmsg(db_) : "no database") +
              "); it is kept in memory and saved again later");
}

void Store::Write(const std::string& key, int32_t value) {
  // The cache changes first, so Read sees the new value even if saving fails.
  cache_[key] = value;
  if (batchDepth_ > 0) {
    batchKeys_.insert(key);
    // After one failure the rest of the batch skips the database and only collects its keys for
    // EndBatch.
    if (!batchFailed_ && !Put(key, value)) batchFailed_ = true;
  } else {
    // Earlier failures go first, so the file never holds a newer value under an older one.
    if (!pending_.empty()) Flush(false);
    if (!pending_.empty() || !Put(key, value))
      Failed(key);
    else if (onCommit)
      onCommit();
  }
  // Called for every write, saved or not; onCommit is the one that tells of a commit.
  if (onWrite) onWrite(key, value);
}

void Store::BeginBatch() {
  // Batches nest by counting, and only the outermost one opens a transaction.
  if (batchDepth_++ > 0) return;
  batchKeys_.clear();
  if (!pending_.empty()) Flush(false);
  batchFailed_ = !pending_.empty() || !Exec("BEGIN IMMEDIATE");
}

void Store::EndBatch() {
  // An EndBatch without a matching begin is ignored, and inner ones only lower the count.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (!batchFailed_ && Exec("COMMIT")) {
    if (onCommit) onCommit();
    return;
  }
  Exec("ROLLBACK");
  // None of the batch reached the file: all of it waits for the next try, which is one batch too.
  for (const std::string& key : batchKeys_) Failed(key);
}

bool Store::Flush(bool wait) {
  if (pending_.empty()) return true;
  if (!db_ || batchDepth_ > 0) return false;
  // A retry during play does not stall the frame on someone else's lock; the last one waits.
  if (!wait) sqlite3_busy_timeout(db_, 0);
  const bool begun = Exec("BEGIN IMMEDIATE");
  // Restored straight after the attempt, so later statements wait for a lock as usual.
  if (!wait) sqlite3_busy_timeout(db_, busyTimeoutMs);
  if (!begun) return false;
  // A single failed key undoes the whole attempt and leaves pending_ complete for another try.
  for (const std::string& key : pending_)
    if (!Put(key, Read(key))) {
      Exec("ROLLBACK");
      return false;
    }
  if (!Exec("COMMIT")) {
    Exec("ROLLBACK");
    return false;
  }
  // Cleared only once the commit has succeeded; before that the keys are still unsaved.
  pending_.clear();
  if (onCommit) onCommit();
  return true;
}

}  // namespace engine
