// The settings store: 32-bit integers under case-sensitive keys, kept in SQLite.
// Absent keys read 0; every write is its own committed transaction, or part of a batch that
// commits as one (a run's settlement, a purchase). A write SQLite refuses is never lost in
// silence: the value stays in memory, a warning names the key, and the write is tried again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Store {
 public:
  Store();  // in memory until Open
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens (or creates) the store file; a plain path (never an SQLite URI). A damaged file (not a
  // database, truncated, another schema) is moved aside to PATH.damaged-N and a fresh store is
  // started (warning set). A busy database is waited for (a few seconds) and is an error if it
  // stays busy; so are a directory and a path that cannot be created.
  bool Open(const std::string& path, std::string* error, std::string* warning = nullptr);
  const std::string& path() const { return path_; }

  int32_t Read(const std::string& key) const;
  void Write(const std::string& key, int32_t value);
  // Every stored key, for --print-store.
  const std::map<std::string, int32_t>& All() const { return cache_; }

  // Writes between Begin and End commit together: after a crash at any moment either all of
  // them are in the file or none. Batches nest; the outermost End commits.
  void BeginBatch();
  void EndBatch();
  class Batch {
   public:
    explicit Batch(Store& store) : store_(store) { store_.BeginBatch(); }
    ~Batch() { store_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Store& store_;
  };

  // Tries the writes that failed again, in one transaction; true when nothing is left unsaved.
  // wait: wait for a busy database (at exit); otherwise a lock held elsewhere fails at once.
  bool Flush(bool wait = true);
  // Keys whose latest value is only in memory so far.
  const std::set<std::string>& unsaved() const { return pending_; }

  // Called after each write (the engine traces it).
  std::function<void(const std::string&, int32_t)> onWrite;
  // Called after each commit that reached the file (a write, a batch, a retry).
  std::function<void()> onCommit;
  // Called when a write could not be saved (the engine logs it as a warning).
  std::function<void(const std::string&)> onWarning;

  // How long a busy database is waited for, in milliseconds (another process holding a lock);
  // set before Open.
  int busyTimeoutMs = 3000;

 private:
  bool OpenDb(const std::string& path, std::string* error, int* code = nullptr);
  void Close();
  bool Exec(const char* sql);
  bool Put(const std::string& key, int32_t value);
  void Failed(const std::string& key);
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::string path_;
  std::map<std::string, int32_t> cache_;
  std::set<std::string> pending_;  // written to memory, not yet to the file
  std::set<std::string> batchKeys_;
  int batchDepth_ = 0;
  bool batchFailed_ = false;
};

}  // namespace engine
