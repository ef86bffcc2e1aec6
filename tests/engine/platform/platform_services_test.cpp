/*
 * Checks the services between the engine and its host: fitting the display into a window,
 * filtering and opening web links, saving shared pictures, and quitting. The fitting and URL
 * functions are run over tables of cases. The link and share tests install a concrete system, make
 * requests, and read both its own record and the JSON events the engine traces. Some of them
 * change state outside the engine, namely the PATH variable and folders in the temporary
 * directory, which they put back or clear away.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/platform/app.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/screen.h"
#include "engine/platform/share_sheet.h"

namespace engine {
namespace {

// Must be called before the action under test, because only events traced afterwards reach out.
// Quiet logging does not keep log records from the sink: the missing-opener test still finds its
// warning there.
void CaptureTrace(Engine& e, std::vector<nlohmann::json>& out) {
  e.trace.SetSink([&out](const nlohmann::json& j) { out.push_back(j); });
  e.log.SetQuiet(true);
}

TEST(DisplayFit, KeepsTheShapeWithBarsOnTheSpareSides) {
  struct Case {
    float windowW, windowH;
    DisplayRect want;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},      // same shape: no bars
      {1000, 960, {230, 0, 540, 960}},   // wide window: bars left and right
      {540, 2000, {0, 520, 540, 960}},   // tall window: bars above and below
      {2160, 3840, {0, 0, 2160, 3840}},  // scaled up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.windowW << "x" << c.windowH);
    // The expected sizes use the smaller of the two scales and split the spare space evenly. For
    // 1000 x 960 the scales are 0.926 and 0.5, so the width is 1080 * 0.5 = 540 and the left bar
    // is (1000 - 540) / 2 = 230.
    const DisplayRect r = FitDisplay(1080, 1920, c.windowW, c.windowH);
    EXPECT_FLOAT_EQ(r.x, c.want.x);
    EXPECT_FLOAT_EQ(r.y, c.want.y);
    EXPECT_FLOAT_EQ(r.width, c.want.width);
    EXPECT_FLOAT_EQ(r.height, c.want.height);
  }
  // A window without width gives an empty rectangle.
  EXPECT_FLOAT_EQ(FitDisplay(1080, 1920, 0, 100).width, 0);
}

TEST(DisplayFit, WindowPointsMapToDisplayPixels) {
  const DisplayRect fit = FitDisplay(1080, 1920, 1000, 960);  // display at x 230..770
  struct Case {
    glm::vec2 window, display;
  } cases[] = {
      {{230, 0}, {0, 0}},
      {{500, 480}, {540, 960}},
      {{770, 960}, {1080, 1920}},
      {{100, 480}, {-260, 960}},  // on the left bar: outside the display
  };
  for (const Case& c : cases) {
    // The fit has scale 0.5, so window (500, 480) becomes ((500 - 230) * 2, 480 * 2) = (540, 960).
    // Points on a bar are not clamped: x = 100 gives -260, which lets a caller tell that it lies
    // outside.
    const glm::vec2 d = WindowToDisplay(c.window, fit, 1080, 1920);
    EXPECT_NEAR(d.x, c.display.x, 1e-3f);
    EXPECT_NEAR(d.y, c.display.y, 1e-3f);
  }
}

// The scheme may be in any letter case but must start the string, a host must follow it, and a
// space or line break anywhere makes the address invalid.
TEST(WebUrl, OnlyHttpAndHttpsWithAHost) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.com/moxel", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a?b=c#d", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"example.com", false},
      {"", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"-https://example.com", false},
      {" https://example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebUrl(c.url), c.ok) << c.url;
  // Well formed apart from its 3020 characters, so only a length limit can turn it down.
  EXPECT_FALSE(IsWebUrl("https://example.com/" + std::string(3000, 'a')));
}

TEST(LinkOpener, OpensWebLinksAndTracesEveryRequest) {
  Engine e;
  std::vector<nlohmann::json> trace;
  CaptureTrace(e, trace);
  // Registered under the base type, so code asking for LinkOpener finds the recording one without
  // knowing its class.
  auto& links = e.AddSystemAs<LinkOpener>(std::make_unique<RecordingLinkOpener>(e));
  EXPECT_EQ(e.GetSystem<LinkOpener>(), &links);
  EXPECT_TRUE(links.Open("https://example.com/forum"));
  EXPECT_FALSE(links.Open("file:///etc/passwd"));
  // The refused address must not be recorded as opened, although it is traced below.
  EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://example.com/forum"}));
  std::vector<nlohmann::json> urls;
  // Other events may share the trace, so only those of kind url are counted.
  for (auto& j : trace)
    if (j["ev"] == "url") urls.push_back(j);
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0]["url"], "https://example.com/forum");
  EXPECT_EQ(urls[0]["opened"], true);
  EXPECT_EQ(urls[1]["opened"], false);
}

TEST(LinkOpener, AMissingDesktopOpenerIsAWarningAndNoSuccess) {
  Engine e;
  std::vector<nlohmann::json> trace;
  CaptureTrace(e, trace);
  auto& links = e.AddSystemAs<LinkOpener>(std::make_unique<SdlLinkOpener>(e));
  // Copied into a string before setenv runs, since the pointer from getenv may not survive a
  // change to the environment.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const auto empty = std::filesystem::temp_directory_path() / "moxel-no-opener";
  std::filesystem::create_directories(empty);
  // With PATH naming only an empty folder, no opener program can be found there.
  setenv("PATH", empty.c_str(), 1);
  const bool opened = links.Open("https://example.com/forum");
  // Restored before any check, because PATH belongs to the whole process and later tests may need
  // it.
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_FALSE(opened);
  bool traced = false, warned = false;
  for (auto& j : trace) {
    if (j["ev"] == "url") traced = j["opened"] == false;
    if (j["ev"] == "log" && j["level"] == "warning") warned = true;
  }
  EXPECT_TRUE(traced);
  EXPECT_TRUE(warned);
}

class FolderShare : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so the tests in this fixture do not meet in one folder. SetUp
    // leaves the path absent rather than creating it, and the failure test relies on that to put a
    // plain file there.
    folder_ = std::filesystem::temp_directory_path() /
              ("moxel_share_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(FolderShare, SavesEachPictureAsANewPngAndTracesIt) {
  Engine e;
  std::vector<nlohmann::json> trace;
  CaptureTrace(e, trace);
  auto& sheet =
      e.AddSystemAs<ShareSheet>(std::make_unique<FolderShareSheet>(e, (folder_ / "shares").string()));
  // A file left by an earlier run is kept.
  std::filesystem::create_directories(folder_ / "shares");
  { std::ofstream(folder_ / "shares" / "share_1.png") << "old"; }
  ASSERT_TRUE(sheet.Share(Picture(512, 512), "Moxel Score"));
  ASSERT_TRUE(sheet.Share(Picture(64, 64), "Moxel Score"));
  ASSERT_EQ(sheet.shared().size(), 2u);
  // The name share_1.png is taken, so numbering goes on from the next free one.
  EXPECT_EQ(std::filesystem::path(sheet.shared()[0].path).filename(), "share_2.png");
  EXPECT_EQ(std::filesystem::path(sheet.shared()[1].path).filename(), "share_3.png");
  EXPECT_GT(std::filesystem::file_size(sheet.shared()[0].path), 100u);
  // Still the three bytes of "old", so the earlier file was not overwritten.
  EXPECT_EQ(std::filesystem::file_size(folder_ / "shares" / "share_1.png"), 3u);
  EXPECT_EQ(sheet.shared()[0].text, "Moxel Score");
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back()["ev"], "share");
  EXPECT_EQ(trace.back()["text"], "Moxel Score");
  EXPECT_EQ(trace.back()["ok"], true);
}

TEST_F(FolderShare, FailsWithoutAPictureOrAFolder) {
  Engine e;
  std::vector<nlohmann::json> trace;
  CaptureTrace(e, trace);
  FolderShareSheet empty(e, folder_.string());
  // A default Picture holds nothing to save, so the call fails and no share is recorded.
  EXPECT_FALSE(empty.Share(Picture(), "Moxel Score"));
  EXPECT_TRUE(empty.shared().empty());
  // A file where the folder should be.
  { std::ofstream(folder_.string()) << "x"; }
  // The parent of this path is a regular file, so the folder cannot be created. The failure must
  // come back as false and still be traced.
  FolderShareSheet blocked(e, (folder_ / "inside").string());
  EXPECT_FALSE(blocked.Share(Picture(8, 8), "Moxel Score"));
  EXPECT_EQ(trace.back()["ev"], "share");
  EXPECT_EQ(trace.back()["ok"], false);
  std::filesystem::remove(folder_);
}

TEST(AppSystem, QuitsTheEngineAndReportsMobile) {
  Engine e;
  App& app = e.AddSystem(std::make_unique<App>(e, "com.example.moxel"));
  EXPECT_EQ(app.PackageIdentifier(), "com.example.moxel");
  EXPECT_FALSE(app.IsMobile());
  // App follows the input system's mobile flag, so the switch takes effect without making a new
  // App.
  e.input.SetMobile(true);  // --touch
  EXPECT_TRUE(app.IsMobile());
  EXPECT_FALSE(e.QuitRequested());
  app.Quit();
  // Quit only raises a request that the engine reports; the test goes on running afterwards.
  EXPECT_TRUE(e.QuitRequested());
}

}  // namespace
}  // namespace engine
