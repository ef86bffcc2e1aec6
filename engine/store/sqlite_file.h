// Opening an SQLite file the way the game's data files want it: created when missing, WAL with
// normal sync (every committed write survives an app crash without a full sync per write), a
// busy database waited for, and the given schema applied. The path is always a plain file name:
// a name that looks like an SQLite URI ("file:...?mode=memory") still names a file.
#pragma once

#include <string>

struct sqlite3;

namespace engine {

// The open connection, or null with the reason (and SQLite's message) in error and SQLite's
// primary result code in code (SQLITE_NOTADB, SQLITE_CORRUPT, SQLITE_BUSY, ...).
sqlite3* OpenSqliteFile(const std::string& path, const char* schema, std::string* error, int* code = nullptr,
                        int busyTimeoutMs = 3000);

// True for result codes that mean the file itself is not a usable database (as opposed to a
// busy lock, a missing permission or a full disk).
bool IsDamagedFileCode(int code);

}  // namespace engine
