// Opening an SQLite file the way the game's data files want it: created when missing, WAL with
// normal sync (every committed write survives an app crash without a full sync per write), and
// the given schema applied.
#pragma once

#include <string>

struct sqlite3;

namespace engine {

// The open connection, or null with the reason (and SQLite's message) in error.
sqlite3* OpenSqliteFile(const std::string& path, const char* schema, std::string* error);

}  // namespace engine
