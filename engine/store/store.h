// The settings store: 32-bit integers under case-sensitive keys, kept in SQLite.
// Absent keys read 0; every write is its own committed transaction.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct sqlite3;

namespace engine {

class Store {
 public:
  Store();  // in memory until Open
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens (or creates) the store file. A damaged file is moved aside to PATH.damaged-N and a
  // fresh store is started (warning set); a path that cannot be created returns false.
  bool Open(const std::string& path, std::string* error, std::string* warning = nullptr);
  const std::string& path() const { return path_; }

  int32_t Read(const std::string& key) const;
  void Write(const std::string& key, int32_t value);
  // Every stored key, for --print-store.
  const std::map<std::string, int32_t>& All() const { return cache_; }

  // Called after each write (the engine traces it).
  std::function<void(const std::string&, int32_t)> onWrite;

 private:
  bool OpenDb(const std::string& path, std::string* error);
  void Close();
  sqlite3* db_ = nullptr;
  std::string path_;
  std::map<std::string, int32_t> cache_;
};

}  // namespace engine
