// The configuration file: values of the wrong type are refused naming the key; where it is found.
#include "game/config/game_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace moxel {
namespace {

namespace fs = std::filesystem;

struct ConfigFile : ::testing::Test {
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  fs::path path = fs::temp_directory_path() / ("moxel-config-" + std::to_string(::getpid()) + ".json");
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // Load reads it; a second call replaces the old content.
  void Write(const std::string& text) { std::ofstream(path) << text; }
  // Removing a file that was never written is no error, so tests that skip Write are fine.
  void TearDown() override { fs::remove(path); }
};

TEST_F(ConfigFile, AValueOfTheWrongTypeIsAnErrorNamingTheKey) {
  struct Case {
    const char* json;
    const char* key;
  };
  // Nested keys are reported with their dotted path in quotes. A null is refused like any other
  // wrong type, and so is a string where a whole group is expected.
  const Case cases[] = {
      {R"({"packageId": 5})", "\"packageId\""},
      {R"({"ads": {"bannerUnit": 12}})", "\"ads.bannerUnit\""},
      {R"({"ads": "none"})", "\"ads\""},
      {R"({"links": {"social": ["a"]}})", "\"links.social\""},
      {R"({"gameService": {"leaderboard_total_score": null}})", "\"gameService.leaderboard_total_score\""},
  };
  for (const Case& c : cases) {
    Write(c.json);
    GameConfig config;
    std::string error;
    EXPECT_FALSE(config.Load(path.string(), &error)) << c.json;
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
  }
}

TEST_F(ConfigFile, TheShippedFileLoadsWhole) {
  GameConfig config;
  std::string error;
  ASSERT_TRUE(config.Load(GameConfig::DefaultPath(), &error)) << error;
  EXPECT_FALSE(config.packageId.empty());
  for (auto& [name, id] : config.ids.All()) EXPECT_FALSE(id->empty()) << name;
}

TEST_F(ConfigFile, AnExplicitFileIsUsedAndNoParentFolderIsSearched) {
  Write(R"({"packageId": "x.y"})");
  setenv("MOXEL_CONFIG", path.c_str(), 1);
  EXPECT_EQ(GameConfig::DefaultPath(), path.string());
  // The variable belongs to the whole process: left set, it would decide the second half of this
  // test and DefaultPath in later ones.
  unsetenv("MOXEL_CONFIG");
  // Without the choice: beside the executable or the build tree's data folder, nowhere else.
  const fs::path found = GameConfig::DefaultPath();
  EXPECT_EQ(found.filename(), "moxel_config.json");
  EXPECT_EQ(found.parent_path().filename(), "data");
}

}  // namespace
}  // namespace moxel
