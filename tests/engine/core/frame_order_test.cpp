#include <gtest/gtest.h>

#include "engine/fsm/state_driver.h"
#include "engine/sequence/sequence.h"
#include "test_scene.h"

namespace engine {
namespace {

using testing::BootWith;
using testing::Recorder;
using testing::RunFrames;

// Logs every frame phase a system sees, interleaved with the behaviours' hooks.
class PhaseSystem : public System {
 public:
  explicit PhaseSystem(std::vector<std::string>& log) : log_(log) {}
  void PollEvents() override { log_.push_back("sys:events"); }
  void PhysicsStep(float) override { log_.push_back("sys:physics"); }
  void Advance(float, float) override { log_.push_back("sys:advance"); }
  void ViewTests() override { log_.push_back("sys:view"); }
  void Render() override { log_.push_back("sys:render"); }
  std::vector<std::string>& log_;
};

class SequencedRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  void OnStart() override {
    Recorder::OnStart();
    StartSequence(Run());
  }
  Sequence Run() {
    for (;;) {
      co_await NextFrame();
      Add("sequence");
      co_await EndOfFrame();
      Add("end-of-frame");
    }
  }
  void OnTick() override {
    Recorder::OnTick();
    if (!invoked_) Invoke(&SequencedRecorder::Called, 0.f), invoked_ = true;
  }
  void Called() { Add("invoke"); }
  bool invoked_ = false;
};

TEST(FrameOrder, PhasesRunInTheEnginesOrder) {
  std::vector<std::string> log;  // outlives the engine, whose teardown hooks still write to it
  Engine e;
  e.AddSystem(std::make_unique<PhaseSystem>(log));
  BootWith(e, [&](Engine& en) { en.CreateObject("A").AddComponent<SequencedRecorder>(log, "a"); });
  log.clear();
  RunFrames(e, 2);
  const std::vector<std::string> expected = {
      // frame 1
      "sys:events", "a:start", "a:physics", "sys:physics", "a:tick", "sys:advance", "a:late", "sys:view",
      "sys:render",
      // frame 2: the scheduled call (due at once) runs before the sequence resumes
      "sys:events", "a:physics", "sys:physics", "a:tick", "a:invoke", "a:sequence", "sys:advance", "a:late",
      "sys:view", "sys:render", "a:end-of-frame"};
  // The invoke was scheduled in frame 1's tick with delay 0 and runs in that same frame's step 6.
  std::vector<std::string> got = log;
  auto it = std::find(got.begin(), got.end(), "a:invoke");
  ASSERT_NE(it, got.end());
  EXPECT_EQ(std::distance(got.begin(), it), 5);  // right after frame 1's tick
  got.erase(it);
  std::vector<std::string> exp = expected;
  exp.erase(std::find(exp.begin(), exp.end(), "a:invoke"));
  EXPECT_EQ(got, exp);
}

// Hears only the view tests and the frame's end.
class LateSystem : public System {
 public:
  LateSystem(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void ViewTests() override { log_.push_back(name_ + ":view"); }
  void EndFrame() override { log_.push_back(name_ + ":end"); }
  std::vector<std::string>& log_;
  std::string name_;
};

// Systems are asked only for the hooks their type overrides, still in order of addition; one
// added through the base type is asked for every hook, as its type cannot be read.
TEST(FrameOrder, SystemsHearTheirHooksInOrderOfAddition) {
  std::vector<std::string> log;
  Engine e;
  e.AddSystem(std::make_unique<LateSystem>(log, "first"));
  e.AddSystem(std::make_unique<PhaseSystem>(log));
  e.AddSystem(std::unique_ptr<System>(std::make_unique<LateSystem>(log, "based")));
  BootWith(e, [](Engine&) {});
  log.clear();
  RunFrames(e, 1);
  const std::vector<std::string> expected = {"sys:events", "sys:physics", "sys:advance",
                                             "first:view", "sys:view",    "based:view",
                                             "sys:render", "first:end",   "based:end"};
  EXPECT_EQ(log, expected);
}

TEST(FrameOrder, StartComesBeforeTheFirstTickAndOnlyOnce) {
  std::vector<std::string> log;  // outlives the engine, whose teardown hooks still write to it
  Engine e;
  BootWith(e, [&](Engine& en) { en.CreateObject("A").AddComponent<Recorder>(log, "a"); });
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:activate"}));
  RunFrames(e, 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:start"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:tick"), 3);
}

TEST(FrameOrder, AppPauseReachesEveryBehaviour) {
  std::vector<std::string> log;  // outlives the engine, whose teardown hooks still write to it
  Engine e;
  BootWith(e, [&](Engine& en) {
    en.CreateObject("A").AddComponent<Recorder>(log, "a");
    en.CreateObject("B").AddComponent<Recorder>(log, "b");
  });
  log.clear();
  e.NotifyAppPause(true);
  e.NotifyAppPause(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:pause", "b:pause", "a:resume", "b:resume"}));
}

TEST(FrameOrder, DisabledBehaviourSkipsTicks) {
  std::vector<std::string> log;  // outlives the engine, whose teardown hooks still write to it
  Engine e;
  BootWith(e, [&](Engine& en) { en.CreateObject("A").AddComponent<Recorder>(log, "a"); });
  RunFrames(e, 1);
  e.Find("A")->GetComponent<Recorder>()->SetEnabled(false);
  log.clear();
  RunFrames(e, 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:tick"), 0);
}

// The passes visit only the behaviours that override their hook; what happens during a pass must
// still be seen as a walk over every behaviour in creation order would see it.
enum class Lamp { Off, On };

// Overrides no frame hook: it gains a state driver when told to.
class Quiet : public Behaviour {
 public:
  explicit Quiet(std::vector<std::string>& log) : log_(log) {}
  void GainDriver() {
    driver = std::make_unique<StateDriver<Lamp>>(*this, "lamp", std::vector<std::string>{"Off", "On"});
    driver->Bind(Lamp::Off, {.update = [this] { log_.push_back("quiet:driver"); }});
    driver->Start(Lamp::Off);
  }
  std::unique_ptr<StateDriver<Lamp>> driver;

 private:
  std::vector<std::string>& log_;
};

// Starts another recorder from its start, gives the quiet one a driver from its first tick.
class Maker : public Behaviour {
 public:
  explicit Maker(std::vector<std::string>& log) : log_(log) {}
  void OnStart() override {
    log_.push_back("maker:start");
    engine().CreateObject("Made").AddComponent<Recorder>(log_, "made");
  }
  void OnTick() override {
    log_.push_back("maker:tick");
    if (ticks_++ == 0) engine().Find("Q")->GetComponent<Quiet>()->GainDriver();
    if (ticks_ == 2) engine().CreateObject("Late").AddComponent<Recorder>(log_, "late");
  }

 private:
  std::vector<std::string>& log_;
  int ticks_ = 0;
};

TEST(FrameOrder, PassesSeeBehavioursMadeOrChangedDuringThem) {
  std::vector<std::string> log;  // outlives the engine, whose teardown hooks still write to it
  Engine e;
  BootWith(e, [&](Engine& en) {
    en.CreateObject("M").AddComponent<Maker>(log);
    en.CreateObject("Q").AddComponent<Quiet>(log);
    en.CreateObject("A").AddComponent<Recorder>(log, "a");
  });
  log.clear();
  RunFrames(e, 3);
  std::vector<std::string> got;
  for (const std::string& s : log)
    if (s.find("create") == std::string::npos && s.find("activate") == std::string::npos) got.push_back(s);
  const std::vector<std::string> expected = {
      // frame 1: the recorder made by a start starts in the same pass, after the older ones; the
      // quiet behaviour's new driver runs in the same tick pass
      "maker:start", "a:start", "made:start", "a:physics", "made:physics", "maker:tick", "quiet:driver",
      "a:tick", "made:tick", "a:late", "made:late",
      // frame 2: a recorder made during the ticks starts in the next frame
      "a:physics", "made:physics", "maker:tick", "quiet:driver", "a:tick", "made:tick", "a:late", "made:late",
      // frame 3
      "late:start", "a:physics", "made:physics", "late:physics", "maker:tick", "quiet:driver", "a:tick",
      "made:tick", "late:tick", "a:late", "made:late", "late:late"};
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace engine
