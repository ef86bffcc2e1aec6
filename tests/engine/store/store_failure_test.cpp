// The store under trouble: a lock held by another process, a batch that cannot commit, paths
// that are not store files, files that are damaged in different ways.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store/store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct StoreTrouble : ::testing::Test {
  fs::path dir;
  std::string path;
  std::vector<std::string> warnings;
  int commits = 0;  // commits that reached the file (each is handed to lasting storage)
  void SetUp() override {
    dir = fs::temp_directory_path() / ("moxel-store-trouble-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "settings.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }

  // A short wait keeps the tests quick; the game waits three seconds.
  static void Quick(Store& s) { s.busyTimeoutMs = 200; }
  void Watch(Store& s) {
    s.onWarning = [this](const std::string& w) { warnings.push_back(w); };
    s.onCommit = [this] { ++commits; };
  }
  // What another process would see in the file.
  static int InFile(const std::string& path, const std::string& key) {
    Store other;
    EXPECT_TRUE(other.Open(path, nullptr));
    return other.Read(key);
  }
};

// Another connection holding the write lock, as a second process would.
struct Locker {
  sqlite3* db = nullptr;
  explicit Locker(const std::string& path) {
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  void Release() {
    if (db) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (db) sqlite3_close(db);
    db = nullptr;
  }
  ~Locker() { Release(); }
};

TEST_F(StoreTrouble, AWriteRefusedByALockIsKeptReportedAndSavedLater) {
  Store s;
  Quick(s);
  ASSERT_TRUE(s.Open(path, nullptr));
  Watch(s);
  s.Write("CreditCount", 10);
  Locker lock(path);
  s.Write("CreditCount", 25);  // waits for the lock, then gives up
  s.Write("TotalScore", 30);   // does not wait again: an earlier write is still unsaved
  EXPECT_EQ(s.Read("CreditCount"), 25);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("CreditCount"), std::string::npos);
  EXPECT_NE(warnings[1].find("TotalScore"), std::string::npos);
  EXPECT_EQ(s.unsaved(), (std::set<std::string>{"CreditCount", "TotalScore"}));
  EXPECT_EQ(commits, 1);  // refused writes are not reported as saved
  lock.Release();
  s.Write("GameOverCount", 1);  // the next write saves the earlier ones first
  EXPECT_TRUE(s.unsaved().empty());
  EXPECT_EQ(commits, 3);
  EXPECT_EQ(InFile(path, "CreditCount"), 25);
  EXPECT_EQ(InFile(path, "TotalScore"), 30);
  EXPECT_EQ(InFile(path, "GameOverCount"), 1);
}

TEST_F(StoreTrouble, ABatchCommitsAllOrNothing) {
  Store s;
  Quick(s);
  ASSERT_TRUE(s.Open(path, nullptr));
  Watch(s);
  {
    Store::Batch run(s);
    s.Write("TotalScore", 40);
    s.Write("CreditCount", 40);
    EXPECT_EQ(InFile(path, "TotalScore"), 0);  // nothing is visible before the batch ends
  }
  EXPECT_EQ(InFile(path, "TotalScore"), 40);
  EXPECT_EQ(InFile(path, "CreditCount"), 40);
  EXPECT_EQ(commits, 1);  // once for the whole batch

  Locker lock(path);
  {
    Store::Batch run(s);
    s.Write("TotalScore", 50);
    s.Write("CreditCount", 50);
  }
  EXPECT_EQ(s.unsaved(), (std::set<std::string>{"CreditCount", "TotalScore"}));
  lock.Release();
  EXPECT_EQ(InFile(path, "TotalScore"), 40);  // neither reached the file
  EXPECT_EQ(InFile(path, "CreditCount"), 40);
  EXPECT_EQ(commits, 1);
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(commits, 2);
  EXPECT_EQ(InFile(path, "TotalScore"), 50);
  EXPECT_EQ(InFile(path, "CreditCount"), 50);
}

TEST_F(StoreTrouble, ABusyFileAtOpenIsAnErrorAndStaysWhereItIs) {
  {
    Store s;
    ASSERT_TRUE(s.Open(path, nullptr));
    s.Write("BestScore01", 9);
  }
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET value = value;",
               nullptr, nullptr, nullptr);
  Store s;
  Quick(s);
  std::string error;
  EXPECT_FALSE(s.Open(path, &error));
  EXPECT_FALSE(error.empty());
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(fs::exists(path + ".damaged-1"));
  EXPECT_EQ(InFile(path, "BestScore01"), 9);
}

TEST_F(StoreTrouble, ADirectoryIsAnErrorAndIsLeftUntouched) {
  fs::create_directories(dir / "store.db");
  std::ofstream(dir / "store.db" / "keep") << "x";
  Store s;
  std::string error;
  EXPECT_FALSE(s.Open((dir / "store.db").string(), &error));
  EXPECT_NE(error.find("directory"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(dir / "store.db"));
  EXPECT_TRUE(fs::exists(dir / "store.db" / "keep"));
  EXPECT_FALSE(fs::exists((dir / "store.db").string() + ".damaged-1"));
}

TEST_F(StoreTrouble, DamagedFilesAreMovedAside) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"not a database",
       [](const std::string& p) { std::ofstream(p, std::ios::binary) << "just some bytes"; }},
      {"truncated",
       [](const std::string& p) {
         {
           Store s;
           ASSERT_TRUE(s.Open(p, nullptr));
           for (int i = 0; i < 300; ++i) s.Write("Key" + std::to_string(i), i);
         }
         fs::resize_file(p, 1000);
       }},
      {"another schema",
       [](const std::string& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE settings (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(path);
    Store s;
    std::string error, warning;
    ASSERT_TRUE(s.Open(path, &error, &warning)) << c.what << ": " << error;
    EXPECT_NE(warning.find("damaged"), std::string::npos) << c.what;
    EXPECT_TRUE(fs::exists(path + ".damaged-1")) << c.what;
    s.Write("GameOverCount", 1);
    EXPECT_EQ(InFile(path, "GameOverCount"), 1) << c.what;
  }
}

TEST_F(StoreTrouble, AnUriLikeNameIsAPlainFile) {
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  {
    Store s;
    std::string error;
    ASSERT_TRUE(s.Open("file:settings.db?mode=memory", &error)) << error;
    s.Write("CreditCount", 7);
  }
  Store again;
  ASSERT_TRUE(again.Open("file:settings.db?mode=memory", nullptr));
  EXPECT_EQ(again.Read("CreditCount"), 7);
  EXPECT_TRUE(fs::exists(dir / "file:settings.db?mode=memory"));
  fs::current_path(before);
}

}  // namespace
}  // namespace engine
