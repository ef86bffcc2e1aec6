/*
 * Feeds script text to the parser in memory and compares the commands or error text that come
 * back. On success a test checks the kind, words, whole number and source line stored for a
 * command. On failure the result tests false and the error string must hold the script's name with
 * a line number and the reason. The last two tests go through the file loader instead and look at
 * paths it must refuse.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/automation/script.h"

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

// The kinds are listed in the order of the text, so a new form has to be added at the same place
// in both. Some words give two kinds by their arguments: tap with two numbers is TapAt, tap with a
// quoted name is TapName.
TEST(ScriptParser, ReadsEveryCommandForm) {
  const std::string text = R"(# a comment
store GameOverCount 1
wait 1.5
frames 3
tap 540 960
tap "Skip Button"
press 10 20
press PauseButton
move 30 40
release
swipe 1 2 3 4 0.25
app-pause
app-resume
until scene Menu
until scene 2 5
until state _Master Play 3
expect scene 3
expect store TotalScore 10
expect state _Master GameOver
expect active "Ready Obj" false
expect text "InGame Score Text" "12"
autopilot on
screenshot out.png
quit
)";
  std::string error;
  auto s = ParseScript(text, "t.mxs", &error);
  ASSERT_TRUE(s) << error;
  const std::vector<Kind> kinds = {
      Kind::Store, Kind::Wait, Kind::Frames, Kind::TapAt, Kind::TapName, Kind::PressAt, Kind::PressName,
      Kind::Move, Kind::Release, Kind::Swipe, Kind::AppPause, Kind::AppResume, Kind::UntilScene,
      Kind::UntilScene, Kind::UntilState, Kind::ExpectScene, Kind::ExpectStore, Kind::ExpectState,
      Kind::ExpectActive, Kind::ExpectText, Kind::Autopilot, Kind::Screenshot, Kind::Quit};
  // Fatal on mismatch, because the loop below indexes the commands by the length of the expected
  // list.
  ASSERT_EQ(s->commands.size(), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(s->commands[i].kind, kinds[i]) << "command " << i;
  // The quotes group two words into one argument and are not kept in it.
  EXPECT_EQ(s->commands[4].words[0], "Skip Button");
  EXPECT_EQ(s->commands[1].line, 3);
  // A quoted number stays text here, to be compared with what a label shows.
  EXPECT_EQ(s->commands[19].words[1], "12");
  EXPECT_TRUE(s->TakesScreenshots());
}

TEST(ScriptParser, BadLinesFailNamingTheLine) {
  struct Case {
    const char* text;
    const char* line;
    const char* words;
  };
  const Case cases[] = {
      {"wait 1\njump 3\n", "t.mxs:2:", "unknown command 'jump'"},
      {"store Key notanumber\n", "t.mxs:1:", "usage: store"},
      {"\n\nwait\n", "t.mxs:3:", "usage: wait"},
      {"tap 1 2 3\n", "t.mxs:1:", "usage: tap"},
      {"expect text Name \"unterminated\n", "t.mxs:1:", "unterminated"},
      {"until state OnlyObject\n", "t.mxs:1:", "usage: until"},
      {"autopilot maybe\n", "t.mxs:1:", "usage: autopilot"},
      {"frames 1.5\n", "t.mxs:1:", "usage: frames"},
      // Numbers that are no numbers, or beyond what a run can mean.
      {"store CreditCount 2147483648\n", "t.mxs:1:", "usage: store"},
      {"store CreditCount -2147483649\n", "t.mxs:1:", "usage: store"},
      {"expect store CreditCount 99999999999\n", "t.mxs:1:", "usage: expect"},
      {"wait nan\n", "t.mxs:1:", "usage: wait"},
      {"wait inf\n", "t.mxs:1:", "usage: wait"},
      {"wait -1\n", "t.mxs:1:", "usage: wait"},
      {"wait 86401\n", "t.mxs:1:", "usage: wait"},
      {"frames 99999999999999\n", "t.mxs:1:", "usage: frames"},
      {"until scene Menu nan\n", "t.mxs:1:", "usage: until"},
      {"until state _Master Play 1e30\n", "t.mxs:1:", "usage: until"},
      {"swipe 1 2 3 4 inf\n", "t.mxs:1:", "usage: swipe"},
      {"swipe nan 2 3 4 0.2\n", "t.mxs:1:", "usage: swipe"},
      {"tap 1e40 5\n", "t.mxs:1:", "usage: tap"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "t.mxs", &error)) << c.text;
    EXPECT_NE(error.find(c.line), std::string::npos) << error;
    EXPECT_NE(error.find(c.words), std::string::npos) << error;
  }
}

TEST(ScriptParser, WholeNumbersAreReadExactly) {
  std::string error;
  // The values sit at both ends of the 32-bit range and at 2^24 + 1, the first whole number a
  // float cannot hold.
  auto s = ParseScript("store CreditCount 2147483647\nstore Odd 16777217\nstore Low -2147483648\n"
                       "expect store Odd 16777217\nframes 7\n",
                       "t.mxs", &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->commands[0].integer, 2147483647);
  EXPECT_EQ(s->commands[1].integer, 16777217);  // a float would make it 16777216
  EXPECT_EQ(s->commands[2].integer, INT32_MIN);
  EXPECT_EQ(s->commands[3].integer, 16777217);
  EXPECT_EQ(s->commands[4].integer, 7);
}

TEST(ScriptParser, ANulByteIsAnErrorNamingTheLine) {
  std::string error;
  // The length is given because a plain C string would end at the NUL. It counts 7 bytes for the
  // first line, 6 for "wait 2", then the NUL and the newline: 15.
  EXPECT_FALSE(ParseScript(std::string("wait 1\nwait 2\0\n", 15), "t.mxs", &error));
  EXPECT_NE(error.find("t.mxs:2:"), std::string::npos) << error;
  EXPECT_NE(error.find("NUL"), std::string::npos) << error;
}

TEST(ScriptParser, ADirectoryIsNotAScript) {
  std::string error;
  // Relies on /tmp being a directory on the machine that runs the test.
  EXPECT_FALSE(LoadScript("/tmp", &error));
  EXPECT_NE(error.find("directory"), std::string::npos) << error;
}

TEST(ScriptParser, UnreadableFileIsAnError) {
  std::string error;
  EXPECT_FALSE(LoadScript("/nonexistent/dir/script.mxs", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace engine
