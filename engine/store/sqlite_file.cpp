#include "engine/store/sqlite_file.h"

#include <sqlite3.h>

namespace engine {

sqlite3* OpenSqliteFile(const std::string& path, const char* schema, std::string* error) {
  sqlite3* db = nullptr;
  auto fail = [&](const std::string& what) -> sqlite3* {
    if (error) *error = what + (db ? std::string(": ") + sqlite3_errmsg(db) : std::string());
    if (db) sqlite3_close(db);
    return nullptr;
  };
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return fail("cannot open " + path);
  sqlite3_busy_timeout(db, 1000);
  if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("cannot configure " + path);
  if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("cannot prepare " + path);
  return db;
}

}  // namespace engine
