// Inputs are taken where they enter a frame and fed back the same way: a second engine given
// the recording sees the same pointer states and pause notices, frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/replay/replay.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using K = InputEvent::Kind;

// Writes down what a behaviour sees each frame.
class Watcher : public Behaviour {
 public:
  explicit Watcher(std::string* log) : log_(log) {}
  void OnTick() override {
    const Input& in = engine().input;
    *log_ += std::to_string(engine().time.Frame()) + (in.PointerPressed() ? "P" : "") +
             (in.PointerHeld() ? "H" : "") + (in.PointerReleased() ? "R" : "") + "@" +
             std::to_string(in.PointerPosition().x) + "/" + std::to_string(in.TouchCount()) + ";";
  }
  void OnAppPause(bool paused) override { *log_ += paused ? "pause;" : "resume;"; }

 private:
  std::string* log_;
};

void Boot(Engine& e, std::string* log) {
  e.scenes.Register(0, "Watch", [log](Engine& en) { en.CreateObject("W").AddComponent<Watcher>(log); });
  e.Boot(0);
}

// What a person, a script and the built-in player might queue before each frame.
void Feed(Input& in, int64_t frame) {
  switch (frame) {
    case 2:  // spread over frames
      in.QueuePress({10, 20}), in.QueueRelease(), in.QueuePress({30, 40});
      break;
    case 6:
      in.QueueMove({50, 1}), in.QueueMove({60, 2}), in.QueueMove({70.25f, 3});
      break;
    case 7:
      in.QueueAppPause(true), in.QueueMove({80, 4});
      break;
    case 8:  // a second finger
      in.QueuePress({5, 5}, 1), in.QueueMove({6, 6}, 1);
      break;
    case 9:
      in.QueueAppPause(false), in.QueueRelease(), in.QueueRelease(1);
      break;
    default:
      break;
  }
}

TEST(Input, FrameEventsShowWhatEnteredWithMovesInARowMerged) {
  Input in;
  in.QueueMove({1, 1});
  in.QueueMove({2, 2});
  in.QueuePress({3, 3});
  in.QueueMove({4, 4});
  in.QueueAppPause(true);
  in.BeginFrame();
  const std::vector<InputEvent> want = {
      {K::Move, {2, 2}}, {K::Press, {3, 3}}, {K::Move, {4, 4}}, {K::AppPause, {}}};
  EXPECT_EQ(in.FrameEvents(), want);
  EXPECT_EQ(in.PointerPosition(), glm::vec2(3, 3));  // the press's frame shows the press's point
  in.BeginFrame();
  EXPECT_TRUE(in.FrameEvents().empty());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(4, 4));  // the move that came with it, a frame later
  // A replay hears only what it injects.
  in.SetReplaying(true);
  in.QueueRelease();
  in.QueueAppPause(false);
  in.Inject({K::Release, {}});
  in.BeginFrame();
  const std::vector<InputEvent> release = {{K::Release, {}}};
  EXPECT_EQ(in.FrameEvents(), release);
  EXPECT_TRUE(in.PointerReleased());
}

TEST(Input, PointsEnterOnASixteenthPixelGrid) {
  Input in;
  in.QueuePress({540.03f, 1e30f});
  in.QueueMove({-0.04f, std::nanf("")});
  in.BeginFrame();
  const std::vector<InputEvent> want = {{K::Press, {540, 1048576}}, {K::Move, {-0.0625f, 0}}};
  EXPECT_EQ(in.FrameEvents(), want);
}

TEST(Recorder, AnotherEngineFedTheRecordingSeesTheSameFrames) {
  const fs::path file = fs::temp_directory_path() / ("moxel-recorder-" + std::to_string(::getpid()) + ".mxr");
  std::string recorded, replayed;
  {
    Engine e;
    Boot(e, &recorded);
    Recording header;
    header.build = "test";
    header.fps = 0;  // measured
    auto writer = std::make_unique<RecordingWriter>();
    std::string error;
    ASSERT_TRUE(writer->Open(file.string(), header, &error)) << error;
    auto& rec = e.AddSystem(std::make_unique<Recorder>(e, std::move(writer), true));
    for (int64_t f = 1; f <= 12; ++f) {
      Feed(e.input, f);
      e.RunFrame(f == 4 ? 0.05f : 1.f / 60);
    }
    ASSERT_TRUE(rec.Finish(0, 42));
  }
  std::string error;
  auto r = LoadRecording(file.string(), &error, "test");
  fs::remove(file);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->frames, 12);
  EXPECT_EQ(r->FrameTime(4), 0.05f);
  Engine e;
  Boot(e, &replayed);
  e.input.SetReplaying(true);
  Player player(*r);
  for (int64_t f = 1; f <= r->frames; ++f) {
    player.Feed(e, f);
    Feed(e.input, f);  // ignored: only the recording speaks
    e.RunFrame(r->FrameTime(f));
  }
  EXPECT_EQ(replayed, recorded);
  EXPECT_NE(recorded.find("2PH@10.000000/1;"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("pause;7H@80.000000/1;"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("8H@80.000000/2;"), std::string::npos) << recorded;
}

}  // namespace
}  // namespace engine
