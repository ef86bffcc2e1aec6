/*
 * Checks a state machine that is driven by its owner's ticks and reports each change to the
 * engine's trace. Machine binds handlers that write to a log and starts in Idle while the scene is
 * being built; the fixture collects the trace events of kind "state". The tests then change state
 * between frames and compare the log, the tick count and the trace.
 */
#include <gtest/gtest.h>

#include "engine/fsm/state_driver.h"
#include "test_scene.h"

namespace engine {
namespace {

using testing::BootWith;
using testing::RunFrames;

enum class Mode { Idle, Run, Done };

class Machine : public Behaviour {
 public:
  // The names stand in the order of the enum, and the trace shows them as "from" and "to".
  StateDriver<Mode> fsm{*this, "fsm", {"Idle", "Run", "Done"}};
  std::vector<std::string> log;
  int ticksSeenInRun = 0;
  // Handlers are bound before Start, since Start runs Idle's enter handler inside the call.
  void OnCreate() override {
    fsm.Bind(Mode::Idle, {.enter = [this] { log.push_back("Idle_Enter"); },
                          .update = [this] { log.push_back("Idle_Update"); },
                          .exit = [this] { log.push_back("Idle_Exit"); }});
    fsm.Bind(Mode::Run, {.enter = [this] { log.push_back("Run_Enter"); },
                         .update = [this] { ++ticksSeenInRun; }});
    // Done has no handlers at all: they are skipped.
    fsm.Start(Mode::Idle);
  }
  void OnTick() override { log.push_back("OnTick"); }
};

struct StateDriverTest : ::testing::Test {
  Engine e;
  std::vector<nlohmann::json> trace;
  Machine* m = nullptr;
  void SetUp() override {
    // Must be added before booting: Start runs during the boot, and its event would otherwise be
    // missing from the trace.
    e.trace.AddListener([this](const nlohmann::json& j) {
      if (j["ev"] == "state") trace.push_back(j);
    });
    BootWith(e, [](Engine& en) { en.CreateObject("_Master").AddComponent<Machine>(); });
    m = e.Find("_Master")->GetComponent<Machine>();
  }
};

TEST_F(StateDriverTest, StartRunsEnterAtOnceAndUpdateFollowsTheOwnersTick) {
  EXPECT_EQ(m->log, (std::vector<std::string>{"Idle_Enter"}));
  RunFrames(e, 1);
  // The owner's OnTick comes first within a frame, then the update of the current state.
  EXPECT_EQ(m->log, (std::vector<std::string>{"Idle_Enter", "OnTick", "Idle_Update"}));
}

TEST_F(StateDriverTest, ChangeRunsExitThenEnterInsideTheCall) {
  m->log.clear();
  m->fsm.ChangeState(Mode::Run);
  EXPECT_EQ(m->log, (std::vector<std::string>{"Idle_Exit", "Run_Enter"}));
  EXPECT_TRUE(m->fsm.Is(Mode::Run));
  RunFrames(e, 3);
  EXPECT_EQ(m->ticksSeenInRun, 3);
}

TEST_F(StateDriverTest, AskingForTheCurrentStateDoesNothing) {
  m->fsm.ChangeState(Mode::Run);
  m->log.clear();
  // Counted after the first change, so only an event from the repeated request could raise it.
  const size_t traced = trace.size();
  m->fsm.ChangeState(Mode::Run);
  EXPECT_TRUE(m->log.empty());
  EXPECT_EQ(trace.size(), traced);
}

TEST_F(StateDriverTest, MissingHandlersAreSkippedAndChangesAreTraced) {
  m->fsm.ChangeState(Mode::Done);
  RunFrames(e, 1);
  m->fsm.ChangeState(Mode::Idle);
  // Three events: nothing to Idle from Start during the boot, Idle to Done, and Done to Idle.
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_TRUE(trace[0]["from"].is_null());
  EXPECT_EQ(trace[0]["to"], "Idle");
  EXPECT_EQ(trace[1]["from"], "Idle");
  EXPECT_EQ(trace[1]["to"], "Done");
  EXPECT_EQ(trace[2]["object"], "_Master");
  EXPECT_EQ(trace[2]["driver"], "fsm");
  EXPECT_EQ(m->fsm.CurrentName(), "Idle");
}

}  // namespace
}  // namespace engine
