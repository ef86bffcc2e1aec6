#include "engine/store/sqlite_file.h"

#include <sqlite3.h>

#include <filesystem>

namespace engine {

namespace {
// SQLite may be built to read "file:" names as URIs; a relative name gets "./" so it never is.
std::string PlainName(const std::string& path) {
  return path.rfind("file:", 0) == 0 ? "./" + path : path;
}
}  // namespace

bool IsDamagedFileCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

sqlite3* OpenSqliteFile(const std::string& path, const char* schema, std::string* error, int* code,
                        int busyTimeoutMs) {
  sqlite3* db = nullptr;
  auto fail = [&](const std::string& what, int rc) -> sqlite3* {
    if (error) *error = what + (db ? std::string(": ") + sqlite3_errmsg(db) : std::string());
    if (code) *code = rc;
    if (db) sqlite3_close(db);
    return nullptr;
  };
  std::error_code ec;
  const bool fresh = !std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (int rc = sqlite3_open_v2(PlainName(path).c_str(), &db, flags, nullptr); rc != SQLITE_OK)
    return fail("cannot open " + path, rc);
  sqlite3_extended_result_codes(db, 0);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  // A fresh file holds nothing a crash could lose (a torn one is moved aside at the next start),
  // so its switch to WAL and its schema skip the syncs.
  const char* configure = fresh ? "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;"
                                : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
  // A read-only file still serves its values; its writes fail (and are reported) later.
  if (int rc = sqlite3_exec(db, configure, nullptr, nullptr, nullptr);
      rc != SQLITE_OK && rc != SQLITE_READONLY)
    return fail("cannot configure " + path, rc);
  // The whole schema in one transaction.
  const std::string script = std::string("BEGIN; ") + schema + "; COMMIT;";
  if (int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    sqlite3* failed = db;
    db = nullptr;  // keeps SQLite's message from being overwritten by the rollback
    if (error) *error = "cannot prepare " + path + ": " + sqlite3_errmsg(failed);
    sqlite3_exec(failed, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(failed);
    if (code) *code = rc;
    return nullptr;
  }
  if (fresh) sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  if (code) *code = SQLITE_OK;
  return db;
}

}  // namespace engine
