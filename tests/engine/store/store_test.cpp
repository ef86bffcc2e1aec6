/*
 * Tests Store on a file and in memory: integers written under string keys are read back from the
 * same object or from a second Store on the same path. The fixture's path lies in folders that do
 * not exist yet, so a plain Open also has to create them. A damaged file still opens, with a
 * warning; a path that cannot be made fails with an error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct StoreFile : ::testing::Test {
  fs::path dir;
  std::string path;
  void SetUp() override {
    // The process id and the test name keep runs in parallel out of each other's folders.
    dir = fs::temp_directory_path() / ("moxel-store-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    path = (dir / "nested" / "settings.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(StoreFile, ValuesSurviveAReopen) {
  {
    Store s;
    std::string error;
    ASSERT_TRUE(s.Open(path, &error)) << error;
    s.Write("BestScore01", 42);
    s.Write("CreditCount", -7);
    s.Write("Big", INT32_MAX);
    s.Write("BestScore01", 43);  // replaces
  }
  Store again;
  ASSERT_TRUE(again.Open(path, nullptr));
  EXPECT_EQ(again.Read("BestScore01"), 43);
  EXPECT_EQ(again.Read("CreditCount"), -7);
  EXPECT_EQ(again.Read("Big"), INT32_MAX);
  // Four writes but three keys, as the second BestScore01 replaced the first.
  EXPECT_EQ(again.All().size(), 3u);
}

TEST_F(StoreFile, KeysAreCaseSensitiveAndAbsentKeysReadZero) {
  Store s;
  ASSERT_TRUE(s.Open(path, nullptr));
  s.Write("AudioMute", 1);
  // A missing key also reads 0, so the stored value has to be something else for this to prove
  // anything.
  EXPECT_EQ(s.Read("audiomute"), 0);
  EXPECT_EQ(s.Read("AudioMute"), 1);
  EXPECT_EQ(s.Read("Nothing"), 0);
}

TEST_F(StoreFile, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
  // Made by hand because ofstream creates no folders.
  fs::create_directories(fs::path(path).parent_path());
  {
    std::ofstream f(path, std::ios::binary);
    f << "this is not a database, just bytes that happen to sit where the store should be";
  }
  Store s;
  std::string error, warning;
  ASSERT_TRUE(s.Open(path, &error, &warning)) << error;
  EXPECT_NE(warning.find("damaged"), std::string::npos);
  EXPECT_TRUE(fs::exists(path + ".damaged-1"));
  EXPECT_EQ(s.Read("GameOverCount"), 0);
  s.Write("GameOverCount", 1);
  // The first store is still open here, so the value must have reached the file at the write and
  // not at closing.
  Store again;
  ASSERT_TRUE(again.Open(path, nullptr));
  EXPECT_EQ(again.Read("GameOverCount"), 1);
}

TEST_F(StoreFile, APathThatCannotBeCreatedIsAnError) {
  fs::create_directories(dir);
  {
    // A regular file stands where the parent folder would have to be, so creating the folder
    // fails.
    std::ofstream f(dir / "plainfile");
    f << "x";
  }
  Store s;
  std::string error;
  EXPECT_FALSE(s.Open((dir / "plainfile" / "settings.db").string(), &error));
  EXPECT_FALSE(error.empty());
  s.Write("StillWorks", 5);  // falls back to memory, never crashes
  EXPECT_EQ(s.Read("StillWorks"), 5);
}

TEST(Store, WritesAreReported) {
  // Not opened at all: the callback reports writes to memory too.
  Store s;
  std::vector<std::pair<std::string, int>> seen;
  s.onWrite = [&](const std::string& k, int32_t v) { seen.emplace_back(k, v); };
  s.Write("NightMode", 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, "NightMode");
}

}  // namespace
}  // namespace engine
