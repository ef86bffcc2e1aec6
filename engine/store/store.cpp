#include "engine/store/store.h"

#include "engine/store/sqlite_file.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

int32_t Clamp32(sqlite3_int64 v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}
}  // namespace

Store::Store() { OpenDb(":memory:", nullptr); }
Store::~Store() { Close(); }

void Store::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool Store::OpenDb(const std::string& path, std::string* error) {
  Close();
  cache_.clear();
  auto fail = [&](const std::string& what) {
    if (error) *error = what + (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
    Close();
    return false;
  };
  db_ = OpenSqliteFile(path, kSchema, error);
  if (!db_) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &st, nullptr) != SQLITE_OK)
    return fail("cannot read " + path);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (k) cache_[k] = Clamp32(sqlite3_column_int64(st, 1));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return fail("cannot read " + path);
  return true;
}

bool Store::Open(const std::string& path, std::string* error, std::string* warning) {
  std::error_code ec;
  const fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  if (ec) {
    if (error) *error = "cannot create the store folder " + p.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::string why;
  if (OpenDb(path, &why)) {
    path_ = path;
    return true;
  }
  // A file that exists but is not a usable store is moved aside; the game starts fresh.
  if (!fs::exists(p, ec)) {
    if (error) *error = why;
    OpenDb(":memory:", nullptr);
    return false;
  }
  fs::path aside;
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
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(p.string() + suffix, ec);
  if (!OpenDb(path, error)) {
    OpenDb(":memory:", nullptr);
    return false;
  }
  path_ = path;
  if (warning) *warning = "settings store " + path + " was damaged (" + why + "); moved to " + aside.string() +
                          ", starting with a fresh store";
  return true;
}

int32_t Store::Read(const std::string& key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? 0 : it->second;
}

void Store::Write(const std::string& key, int32_t value) {
  cache_[key] = value;
  if (db_) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 2, value);
      sqlite3_step(st);
    }
    sqlite3_finalize(st);
  }
  if (onWrite) onWrite(key, value);
}

}  // namespace engine
