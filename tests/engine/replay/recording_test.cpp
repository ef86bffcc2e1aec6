// The recording file: what is written reads back exactly, and damaged files are refused with
// the line named.
#include "engine/replay/recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/replay/detail/codec.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using K = InputEvent::Kind;

// Fills a recording with values that strain the format. The damage tests rely on the text it
// gives, so another header setting or input line here moves the line numbers they expect. With
// measured it has fps 0 and 1500 frame times; without, 30 fps, 40 frames and no times.
Recording Sample(bool measured) {
  Recording r;
  r.build = "moxel-test";
  r.seed = 18446744073709551615ull;
  r.displayWidth = 720;
  r.displayHeight = 1280;
  r.touch = true;
  r.startScene = 3;
  r.fps = measured ? 0 : 30;
  // The key holds a space, a percent sign and a newline, which would break a line-based file if
  // written raw. The value is the smallest int, spelled as a subtraction because 2147483648 does
  // not fit an int.
  r.startStore = {{"Best01", 12}, {"odd key%\n", -2147483647 - 1}};
  // Points on the 1/16-pixel grid inputs enter on; a finger held still for a few frames; a
  // settings write after the last frame.
  r.inputs = {{0, {}, "Seeded", 7},
              {0, {}, "odd key%\n", -3},
              {1, {K::Press, {540, 1440}}, "", 0},
              {1, {K::Move, {540.0625f, 0.125f}}, "", 0},
              {2, {K::Move, {540.5f, 0.125f}}, "", 0, 3},
              {5, {K::Release, {0, 0}}, "", 0},
              {6, {K::Move, {-20, 0.125f}}, "", 0},
              {6, {K::Press, {1, 2}, 2}, "", 0},
              {6, {K::Move, {3, 4}, 2}, "", 0},
              {7, {K::Release, {0, 0}, 2}, "", 0},
              {8, {K::AppPause, {0, 0}}, "", 0},
              {40, {K::AppResume, {0, 0}}, "", 0},
              {40, {K::Move, {1048576, -1048576}}, "", 0},
              {21, {}, "Probe", -5}};
  // Replaces the 21 given above. The settings write lands one past the last frame, 1501 after 1500
  // frames or 41 after 40, and must still be accepted there.
  r.inputs.back().frame = measured ? 1501 : 41;
  if (measured) {
    // Steady frames, the extremes and big jumps either way, across several time lines.
    for (int i = 0; i < 1500; ++i) r.frameTicks.push_back(166 + (i * 37) % 20);
    // A tick is a tenth of a millisecond, and frame f has its ticks at index f - 1. Frames 4 to 6
    // thus last 0.1 ms, 100 ms and 0.2 ms, the first two being the limits FrameTicks holds to.
    r.frameTicks[3] = 1;
    r.frameTicks[4] = 1000;
    r.frameTicks[5] = 2;
  }
  r.frames = measured ? 1500 : 40;
  r.status = 1;
  r.finalStore = {{"Best01", 40}, {"Seeded", 7}};
  r.traceDigest = 0x0123456789abcdefull;
  return r;
}

// Runs a recording through RecordingWriter and returns the bytes of the file, which is deleted
// again. The process id keeps parallel test processes apart, but calls within one process share
// the name and must not overlap. The move at frame 2 with repeats 3 goes in at frames 2, 3, 4 and
// 5, and has to come back as one input.
std::string Write(const Recording& r) {
  const fs::path p = fs::temp_directory_path() / ("moxel-recording-" + std::to_string(::getpid()) + ".mxr");
  RecordingWriter w;
  std::string error;
  EXPECT_TRUE(w.Open(p.string(), r, &error)) << error;
  // A repeating move goes in as the frames a recorder sees.
  for (auto in : r.inputs)
    for (int64_t n = in.repeats; n >= 0; --n, ++in.frame) w.AddInput(in);
  for (uint32_t us : r.frameTicks) w.AddFrameTime(us);
  EXPECT_TRUE(w.Finish(r.frames, r.status, r.finalStore, r.traceDigest));
  // The writer is still in scope here, so Finish itself must have put all the bytes in the file.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  fs::remove(p);
  return ss.str();
}

TEST(Recording, ReadsBackWhatWasWritten) {
  for (bool measured : {false, true}) {
    SCOPED_TRACE(measured ? "measured clock" : "fixed clock");
    const Recording r = Sample(measured);
    std::string error;
    auto back = ParseRecording(Write(r), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->build, r.build);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->displayWidth, 720);
    EXPECT_EQ(back->displayHeight, 1280);
    EXPECT_TRUE(back->touch);
    EXPECT_EQ(back->startScene, 3);
    EXPECT_EQ(back->fps, r.fps);
    EXPECT_EQ(back->startStore, r.startStore);
    // Fatal, because the loop below indexes both lists by the same i. Equal sizes also show that
    // the four frames of the held move were folded into one input.
    ASSERT_EQ(back->inputs.size(), r.inputs.size());
    for (size_t i = 0; i < r.inputs.size(); ++i) {
      EXPECT_EQ(back->inputs[i].frame, r.inputs[i].frame) << i;
      EXPECT_EQ(back->inputs[i].key, r.inputs[i].key) << i;
      EXPECT_EQ(back->inputs[i].value, r.inputs[i].value) << i;
      EXPECT_EQ(back->inputs[i].repeats, r.inputs[i].repeats) << i;
      if (r.inputs[i].key.empty()) EXPECT_EQ(back->inputs[i].event, r.inputs[i].event) << i;  // exact floats
    }
    EXPECT_EQ(back->frameTicks, r.frameTicks);
    EXPECT_EQ(back->frames, r.frames);
    EXPECT_EQ(back->status, 1);
    EXPECT_EQ(back->finalStore, r.finalStore);
    EXPECT_EQ(back->traceDigest, r.traceDigest);
    // Frame 5 reads index 4, whose 1000 ticks give 0.1 s; with a fixed clock it is 1/30 s like the
    // others.
    EXPECT_EQ(back->FrameTime(5), measured ? 0.1f : 1 / 30.f);
  }
}

// Ticks turned into seconds and back must be the same ticks, or a replay would run on other frame
// times than the recording holds. 1e-9 and 0.25 lie outside the range and test this at its two
// limits.
TEST(Recording, MeasuredFrameTimesAreKeptExactly) {
  for (double s : {1.0 / 60, 0.0166674, 1e-9, 0.25})
    EXPECT_EQ(FrameTicks(SecondsFromTicks(FrameTicks(s))), FrameTicks(s)) << s;
  // 166.674 tenths of a millisecond become 167, so the fraction is not just cut off.
  EXPECT_EQ(FrameTicks(0.0166674), 167u);
  // The range is 1 to 1000 ticks: a zero time becomes one tick, and 3 s, which would be 30000, is
  // held at 1000.
  EXPECT_EQ(FrameTicks(0), 1u);
  EXPECT_EQ(FrameTicks(3), 1000u);
}

// Replaces the first occurrence of from (which must be there).
std::string Edit(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // With from missing, text goes back unchanged after the failed expectation, because replace at
  // npos would throw.
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A recording of a fixed clock whose inputs are the given token bytes (its checksum is not
// reached: the tokens are read first).
std::string WithTokens(const std::string& tokens, const char* first = "0") {
  std::string line = std::string("i ") + first + " ";
  detail::AppendBase64(tokens, line);
  return "moxel-recording 2\nbuild moxel-test\nseed 1\ndisplay 1080x1920\ntouch 0\nstart-scene -1\n"
         "clock 60\n" +
         line + "\nend 40 0\ncheck 0\ndigest 0000000000000000\n";
}

TEST(Recording, DamagedFilesAreRefusedNamingTheLine) {
  const std::string good = Write(Sample(true));
  const std::string fixed = Write(Sample(false));
  // The same recording with its first press a pixel to the right: inputs that still read.
  Recording moved = Sample(false);
  moved.inputs[2].event.p.x += 1;
  const std::string other = Write(moved);
  const size_t line10 = fixed.find("\ni ") + 1, otherLine10 = other.find("\ni ") + 1;
  const std::string movedPress = fixed.substr(0, line10) +
                                 other.substr(otherLine10, other.find('\n', otherLine10) - otherLine10) +
                                 fixed.substr(fixed.find('\n', line10));
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // the start of the message
  };
  const std::string far = std::string("\xf1") + "\x80\x80\x80\x40" + "\x02";
  const Case cases[] = {
      {"empty", "", "line 0: empty"},
      {"another file", "store Taps 3\n", "line 1: not a recording"},
      {"future version", Edit(good, "moxel-recording 2", "moxel-recording 3"),
       "line 1: format version 3 is newer"},
      {"the old version", Edit(good, "moxel-recording 2", "moxel-recording 1"),
       "line 1: format version 1 is no longer read"},
      {"another build", Edit(good, "build moxel-test", "build moxel-other"),
       "line 2: recorded by build moxel-other"},
      {"cut in the header", good.substr(0, good.find("clock")), "truncated after line 6"},
      {"cut mid-line", good.substr(0, good.find("digest") + 9), "line"},
      {"no end", fixed.substr(0, fixed.find("end ")), "truncated after line"},
      {"no digest", fixed.substr(0, fixed.find("digest")), "truncated after line"},
      {"a moved press", movedPress, "line 12: damaged: the inputs do not match"},
      {"not base64", Edit(fixed, "\ni 0 ", "\ni 0 *"), "line 10: damaged: not base64"},
      {"inputs from the wrong frame", Edit(fixed, "\ni 0 ", "\ni 3 "),
       "line 10: inputs go on from frame 3, expected 0"},
      {"an unknown kind", WithTokens("\x1a"), "line 8: damaged inputs at byte 0: an unknown kind 10"},
      {"a press before the first frame", WithTokens(std::string("\x00\x00\x00", 3)),
       "line 8: damaged inputs at byte 0: only settings"},
      {"a finger with a frame step", WithTokens("\x17\x01\x10\x00\x00"),
       "line 8: damaged inputs at byte 0: a frame"},
      {"a finger alone", WithTokens("\x10\x02\x02\x07\x01"), "line 8: damaged inputs at byte 5: a finger"},
      {"a repeat of a press", WithTokens(std::string("\x10\x02\x02\x08\x01")),
       "line 8: damaged inputs at byte 3: a bad repeat"},
      {"a repeat of nothing", WithTokens(std::string("\x12\x02\x08\x00")),
       "line 8: damaged inputs at byte 2: a bad repeat"},
      {"a cut point", WithTokens("\x11\x02\x80"), "line 8: damaged inputs at byte 0: a bad point"},
      {"a point out of range", WithTokens(std::string("\x12\x80\x80\x80\x20")),
       "line 8: damaged inputs at byte 0: a point out"},
      {"beyond the longest run", WithTokens(far), "line 8: damaged inputs at byte 0: a frame beyond"},
      {"a cut settings write",
       WithTokens("\x19\x05"
                  "ab"),
       "line 8: damaged inputs at byte 0: a bad settings"},
      {"inputs after the end", WithTokens("\xf4\x20"), "line 9: inputs after the last frame"},
      {"a damaged frame time", Edit(good, "t 1 ", "t 1 *"), "line "},
      {"a frame time of zero", Edit(good, "\nt 1 ", "\nt 1 Bw"), "line "},
      {"frame times from the wrong frame", Edit(good, "\nt 1 ", "\nt 2 "), "line "},
      {"frame times missing", Edit(good, "end 1500", "end 1501"), "line "},
      {"a bad display", Edit(good, "display 720x1280", "display 720x"), "line 4: bad display"},
      {"a NUL byte", Edit(good, "seed", std::string("se\0d", 4)), "line 3: a NUL byte"},
      {"text after the digest", good + "more\n", "line "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(ParseRecording(c.text, &error, "moxel-test"));
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // An edited claim still reads: the replay is what tells it false.
  std::string error;
  auto edited = ParseRecording(Edit(fixed, "final Best01 40", "final Best01 99"), &error);
  ASSERT_TRUE(edited) << error;
  EXPECT_EQ(edited->finalStore.at("Best01"), 99);
}

// Random damage never crashes the reader: every cut is refused, and so is every other change
// that is not to the claims, with the line named.
TEST(Recording, RandomDamageIsRefusedNeverACrash) {
  const std::string texts[] = {Write(Sample(true)), Write(Sample(false))};
  // A fixed seed and plain remainders give the same choices on each run and with any standard
  // library, which the standard distributions do not promise.
  std::mt19937 random(23);
  for (const std::string& good : texts) {
    // Start of the check line. Damage before it must be refused; from here on a change may leave a
    // file that still reads.
    const size_t claims = good.find("\ncheck ") + 1;
    for (size_t cut = 0; cut < good.size(); cut += 7) {
      std::string error;
      EXPECT_FALSE(ParseRecording(good.substr(0, cut), &error)) << cut;
      EXPECT_NE(error.find("line "), std::string::npos) << cut << ": " << error;
    }
    for (int round = 0; round < 3000; ++round) {
      std::string text = good;
      const int changes = 1 + static_cast<int>(random() % 3);
      // Becomes the lowest position picked this round; below it text still equals good, whatever
      // was inserted or erased.
      size_t first = text.size();
      for (int c = 0; c < changes; ++c) {
        const size_t at = random() % text.size();
        const auto byte = static_cast<char>(random() % 256);
        first = std::min(first, at);
        switch (random() % 3) {
          case 0:
            if (text[at] == byte) continue;
            text[at] = byte;
            break;
          case 1:
            text.insert(at, 1, byte);
            break;
          default:
            text.erase(at, 1);
            break;
        }
      }
      if (text == good) continue;  // the changes undid each other
      std::string error;
      const bool read = ParseRecording(text, &error).has_value();
      // Damage from the check line on may read or not, such as another digit in a final value, so
      // the result is not tested there. A refusal must still name its line.
      if (first < claims) {
        EXPECT_FALSE(read) << "round " << round;
      }
      if (!read) {
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
      }
    }
  }
}

}  // namespace
}  // namespace engine
