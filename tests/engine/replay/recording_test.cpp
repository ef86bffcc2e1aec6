// The recording file: what is written reads back exactly, and damaged files are refused with
// the line named.
#include "engine/replay/recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;
using K = InputEvent::Kind;

Recording Sample(bool measured) {
  Recording r;
  r.build = "moxel-test";
  r.seed = 18446744073709551615ull;
  r.displayWidth = 720;
  r.displayHeight = 1280;
  r.touch = true;
  r.startScene = 3;
  r.fps = measured ? 0 : 30;
  r.startStore = {{"Best01", 12}, {"odd key%\n", -2147483647 - 1}};
  r.inputs = {{0, {}, "Seeded", 7},
              {1, {K::Press, {540, 1440}}, "", 0},
              {1, {K::Move, {540.123456f, 1e-7f}}, "", 0},
              {2, {K::Release, {0, 0}}, "", 0},
              {3, {K::Press, {1, 2}, 2}, "", 0},
              {3, {K::Move, {3, 4}, 2}, "", 0},
              {4, {K::Release, {0, 0}, 2}, "", 0},
              {5, {K::AppPause, {0, 0}}, "", 0},
              {9, {K::AppResume, {0, 0}}, "", 0},
              {9, {}, "Probe", -5}};
  if (measured) {
    // Steady frames, the extremes and big jumps either way, across several time lines.
    for (int i = 0; i < 1500; ++i) r.frameTicks.push_back(166 + (i * 37) % 20);
    r.frameTicks[3] = 1;
    r.frameTicks[4] = 1000;
    r.frameTicks[5] = 2;
  }
  r.frames = measured ? 1500 : 20;
  r.status = 1;
  r.finalStore = {{"Best01", 40}, {"Seeded", 7}};
  r.traceDigest = 0x0123456789abcdefull;
  return r;
}

std::string Write(const Recording& r) {
  const fs::path p = fs::temp_directory_path() / ("moxel-recording-" + std::to_string(::getpid()) + ".mxr");
  RecordingWriter w;
  std::string error;
  EXPECT_TRUE(w.Open(p.string(), r, &error)) << error;
  for (auto& in : r.inputs) w.AddInput(in);
  for (uint32_t us : r.frameTicks) w.AddFrameTime(us);
  EXPECT_TRUE(w.Finish(r.frames, r.status, r.finalStore, r.traceDigest));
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
    ASSERT_EQ(back->inputs.size(), r.inputs.size());
    for (size_t i = 0; i < r.inputs.size(); ++i) {
      EXPECT_EQ(back->inputs[i].frame, r.inputs[i].frame) << i;
      EXPECT_EQ(back->inputs[i].key, r.inputs[i].key) << i;
      EXPECT_EQ(back->inputs[i].value, r.inputs[i].value) << i;
      if (r.inputs[i].key.empty()) EXPECT_EQ(back->inputs[i].event, r.inputs[i].event) << i;  // exact floats
    }
    EXPECT_EQ(back->frameTicks, r.frameTicks);
    EXPECT_EQ(back->frames, r.frames);
    EXPECT_EQ(back->status, 1);
    EXPECT_EQ(back->finalStore, r.finalStore);
    EXPECT_EQ(back->traceDigest, r.traceDigest);
    EXPECT_EQ(back->FrameTime(5), measured ? 0.1f : 1 / 30.f);
  }
}

TEST(Recording, MeasuredFrameTimesAreKeptExactly) {
  for (double s : {1.0 / 60, 0.0166674, 1e-9, 0.25})
    EXPECT_EQ(FrameTicks(SecondsFromTicks(FrameTicks(s))), FrameTicks(s)) << s;
  EXPECT_EQ(FrameTicks(0.0166674), 167u);
  EXPECT_EQ(FrameTicks(0), 1u);
  EXPECT_EQ(FrameTicks(3), 1000u);
}

// Replaces the first occurrence of from (which must be there).
std::string Edit(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(Recording, DamagedFilesAreRefusedNamingTheLine) {
  const std::string good = Write(Sample(true));
  const std::string fixed = Write(Sample(false));
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // the start of the message
  };
  const Case cases[] = {
      {"empty", "", "line 0: empty"},
      {"another file", "store Taps 3\n", "line 1: not a recording"},
      {"future version", Edit(good, "moxel-recording 1", "moxel-recording 2"),
       "line 1: format version 2 is newer"},
      {"another build", Edit(good, "build moxel-test", "build moxel-other"),
       "line 2: recorded by build moxel-other"},
      {"cut in the header", good.substr(0, good.find("clock")), "truncated after line 6"},
      {"cut mid-line", good.substr(0, good.find("digest") + 9), "line"},
      {"no end", fixed.substr(0, fixed.find("end ")), "truncated after line"},
      {"no digest", fixed.substr(0, fixed.find("digest")), "truncated after line"},
      {"a moved press", Edit(fixed, "1 p 540 1440", "1 p 541 1440"),
       "line 21: damaged: the inputs do not match"},
      {"an unknown input", Edit(fixed, "1 p 540 1440", "1 q 540 1440"), "line 11: unknown input 'q'"},
      {"a press before the first frame", Edit(fixed, "1 p 540 1440", "0 p 540 1440"),
       "line 11: only settings"},
      {"frames out of order", Edit(fixed, "2 r", "0 r"), "line 13: frame 0 comes after frame 1"},
      {"a bad coordinate", Edit(fixed, "1 p 540 1440", "1 p 540 nan"), "line 11: bad 'p' input"},
      {"a damaged frame time", Edit(good, "t 1 ", "t 1 *"), "line "},
      {"frame times missing", Edit(good, "end 1500", "end 1501"), "line "},
      {"a bad display", Edit(good, "display 720x1280", "display 720x"), "line 4: bad display"},
      {"a NUL byte", Edit(good, "seed", std::string("se\0d", 4)), "line 3: a NUL byte"},
      {"text after the digest", good + "more\n", "line "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(ParseRecording(c.text, &error, "moxel-test"));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // An edited claim still reads: the replay is what tells it false.
  std::string error;
  auto edited = ParseRecording(Edit(fixed, "final Best01 40", "final Best01 99"), &error);
  ASSERT_TRUE(edited) << error;
  EXPECT_EQ(edited->finalStore.at("Best01"), 99);
}

}  // namespace
}  // namespace engine
