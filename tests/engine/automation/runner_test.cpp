/*
 * Runs short text scripts against a small engine and checks how each run ends, what it leaves in
 * the store and what a failure says. A script is parsed, its preamble runs before the first scene
 * is booted, and then BeforeFrame and RunFrame take turns for as long as the status is Running.
 * Test behaviours turn pointer input into store values and states that the scripts can expect.
 * Test systems stand in for a user interface by telling the runner where a named object is, what
 * text it shows and what covers it.
 */
#include "engine/automation/runner.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/fsm/state_driver.h"

namespace engine {
namespace {

enum class Phase { Waiting, Counting, Done };

// Counts presses into the store and moves through three states.
class TapCounter : public Behaviour {
 public:
  // The driver's name and the state names given here are what scripts and messages use, as in
  // "fsm=Waiting" in a failure below.
  StateDriver<Phase> fsm{*this, "fsm", {"Waiting", "Counting", "Done"}};
  void OnCreate() override { fsm.Start(Phase::Waiting); }
  void OnTick() override {
    if (!engine().input.PointerPressed()) return;
    // A key never written reads as 0, so the first press stores 1. The count lives in the store,
    // so a script can set it beforehand: starting from 2, a single tap reaches 3 and Done.
    const int taps = engine().store.Read("Taps") + 1;
    engine().store.Write("Taps", taps);
    fsm.ChangeState(taps >= 3 ? Phase::Done : Phase::Counting);
  }
};

// Reports a fixed screen point for every object, as a UI would.
class FakeLocator : public System {
 public:
  std::optional<Vec2> ScreenPointOf(const GameObject&) override { return Vec2(100, 200); }
  std::optional<std::string> TextOf(const GameObject& o) override { return o.name() + "!"; }
};

struct RunnerTest : ::testing::Test {
  Engine e;
  void SetUp() override {
    e.AddSystem(std::make_unique<FakeLocator>());
    e.scenes.Register(0, "Start", [](Engine& en) { en.CreateObject("_Master").AddComponent<TapCounter>(); });
    e.scenes.Register(1, "Later", [](Engine&) {});
  }
  // Runs a script to its end the way the app does; returns the final status.
  ScriptRunner::Status Run(const std::string& text, std::string* failure = nullptr) {
    std::string error;
    auto script = ParseScript(text, "s.mxs", &error);
    // An ASSERT can't be used here, since it returns without a value and this function has to
    // return a status.
    EXPECT_TRUE(script) << error;
    ScriptRunner r(e, std::move(*script), 1.f / 60);
    // The preamble has to come before Boot, so that the values it stores are already there when
    // the scene's objects are created.
    auto st = r.RunPreamble();
    e.Boot(0);
    // The guard ends a script that never finishes. Running is then returned, which fails the
    // caller's check instead of hanging the test.
    for (int guard = 0; guard < 100000 && st == ScriptRunner::Status::Running; ++guard) {
      st = r.BeforeFrame();
      // Commands run before the frame, so a tap is seen by OnTick in the same round. Once the
      // script has ended, no further frame is run.
      if (st == ScriptRunner::Status::Running) e.RunFrame(1.f / 60);
    }
    if (failure) *failure = r.failure();
    return st;
  }
};

TEST_F(RunnerTest, StoreCommandsBeforeTheFirstWaitRunBeforeTheScene) {
  EXPECT_EQ(Run("store Taps 2\nexpect store Taps 2\ntap 5 5\nwait 0.1\nexpect store Taps 3\n"
                "expect state _Master Done\n"),
            ScriptRunner::Status::Finished);
}

TEST_F(RunnerTest, TapsByNameAndStateWaits) {
  // The first tap goes to the point the locator gives for _Master, the second to 1, 1. An object
  // that doesn't exist counts as not active rather than as an error, so Ghost passes.
  EXPECT_EQ(Run("tap _Master\nuntil state _Master Counting 1\ntap 1 1\nframes 3\nexpect store Taps 2\n"
                "expect text _Master \"_Master!\"\nexpect active _Master true\nexpect active Ghost false\n"),
            ScriptRunner::Status::Finished);
  EXPECT_FLOAT_EQ(e.input.PointerPosition().x, 1);
}

TEST_F(RunnerTest, FailuresNameTheLineAndWhatWasFound) {
  struct Case {
    const char* script;
    const char* words;
  };
  const Case cases[] = {
      {"wait 0.1\nexpect store Taps 4\n", "s.mxs:2: expect store Taps 4: found 0"},
      {"until scene Later 0.5\n", "s.mxs:1: timed out: until scene Later (scene is Start)"},
      {"expect state _Master Done\n", "state is fsm=Waiting"},
      {"tap Nobody\n", "no active object named \"Nobody\""},
      {"screenshot /tmp/x.png\n", "no renderer in this run"},
      {"autopilot on\nwait 1\n", "this run has no built-in player"},
  };
  for (const Case& c : cases) {
    Engine fresh;
    std::string failure;
    // Each case on its own engine.
    fresh.scenes.Register(0, "Start",
                          [](Engine& en) { en.CreateObject("_Master").AddComponent<TapCounter>(); });
    fresh.scenes.Register(1, "Later", [](Engine&) {});
    std::string error;
    auto script = ParseScript(c.script, "s.mxs", &error);
    ASSERT_TRUE(script);
    ScriptRunner r(fresh, std::move(*script), 1.f / 60);
    auto st = r.RunPreamble();
    // A script can already fail in its preamble. The scene is then not booted, and the failure is
    // checked as it stands.
    if (st == ScriptRunner::Status::Running) {
      fresh.Boot(0);
      for (int g = 0; g < 10000 && st == ScriptRunner::Status::Running; ++g) {
        st = r.BeforeFrame();
        if (st == ScriptRunner::Status::Running) fresh.RunFrame(1.f / 60);
      }
    }
    EXPECT_EQ(st, ScriptRunner::Status::Failed) << c.script;
    // Looks for the words anywhere in the message, so a case can give just the part that matters.
    EXPECT_NE(r.failure().find(c.words), std::string::npos) << r.failure();
  }
}

// Places objects by name as a user interface would: "Away" off the display, "Hidden" under a
// full-screen overlay, "Slider" one step further right each frame.
class FingerLocator : public System {
 public:
  // Moves 40 to the right at the end of each frame, so the place where a press landed is out of
  // date one frame later.
  float sliderX = 100;
  std::optional<Vec2> ScreenPointOf(const GameObject& o) override {
    if (o.name() == "Away") return Vec2(100, 5000);
    if (o.name() == "Slider") return Vec2(sliderX, 300);
    return Vec2(100, 200);
  }
  std::optional<std::string> CoverAt(Vec2, const GameObject& o) override {
    // Gives the name of whatever lies on top of the object at that point; an empty result means
    // the touch gets through.
    if (o.name() == "Hidden") return std::string("Curtain");
    return std::nullopt;
  }
  void EndFrame() override { sliderX += 40; }
};

// Records where the pointer is when it lifts.
class ReleaseSpy : public Behaviour {
 public:
  // Press and release are checked separately, since both may fall in one frame. Each overwrites
  // its last value, so after two taps the store holds the second one's places.
  void OnTick() override {
    const auto x = static_cast<int32_t>(engine().input.PointerPosition().x);
    if (engine().input.PointerPressed()) engine().store.Write("PressX", x);
    if (engine().input.PointerReleased()) engine().store.Write("ReleaseX", x);
  }
};

TEST(RunnerTapByName, PressesOnlyWhereAFingerCouldAndLiftsWhereTheObjectIsDrawn) {
  struct Case {
    const char* script;
    const char* failure;  // null: the script finishes
  };
  const Case cases[] = {
      {"wait 0.1\ntap Away\n", "s.mxs:2: \"Away\" is off screen (its centre is at 100, 5000)"},
      {"wait 0.1\ntap Hidden\n",
       "s.mxs:2: \"Hidden\" is covered by \"Curtain\", which takes the touches there"},
      {"wait 0.1\npress Away\n", "\"Away\" is off screen"},
      {"wait 0.1\ntap Slider\nframes 3\n", nullptr},
      // A tap right after another still lifts first, in order.
      {"wait 0.1\ntap Slider\ntap 7 7\nframes 4\nexpect store PressX 7\nexpect store ReleaseX 7\n", nullptr},
  };
  for (const Case& c : cases) {
    // A new engine for each case puts the slider back at 100 and empties the store.
    Engine e;
    e.AddSystem(std::make_unique<FingerLocator>());
    e.scenes.Register(0, "Start", [](Engine& en) {
      en.CreateObject("_Master").AddComponent<ReleaseSpy>();
      for (const char* n : {"Away", "Hidden", "Slider"}) en.CreateObject(n);
    });
    std::string error;
    auto script = ParseScript(c.script, "s.mxs", &error);
    ASSERT_TRUE(script) << error;
    ScriptRunner r(e, std::move(*script), 1.f / 60);
    auto st = r.RunPreamble();
    e.Boot(0);
    for (int g = 0; g < 1000 && st == ScriptRunner::Status::Running; ++g) {
      st = r.BeforeFrame();
      if (st == ScriptRunner::Status::Running) e.RunFrame(1.f / 60);
    }
    if (c.failure) {
      EXPECT_EQ(st, ScriptRunner::Status::Failed) << c.script;
      EXPECT_NE(r.failure().find(c.failure), std::string::npos) << r.failure();
    } else {
      EXPECT_EQ(st, ScriptRunner::Status::Finished) << c.script << r.failure();
    }
    if (std::string(c.script) == "wait 0.1\ntap Slider\nframes 3\n") {  // one frame between press and lift
      // The lift asks for the object's place again instead of reusing the press point. With one
      // frame between them, the slider has moved by one step of 40.
      EXPECT_EQ(e.store.Read("ReleaseX") - e.store.Read("PressX"), 40);
    }
  }
}

TEST_F(RunnerTest, QuitStopsTheRun) {
  // The expectation after quit would fail if it ran, so the Quit status shows that the script
  // stopped there.
  EXPECT_EQ(Run("wait 0.1\nquit\nexpect store Taps 99\n"), ScriptRunner::Status::Quit);
}

TEST_F(RunnerTest, SwipeSpreadsMovesOverTheFrames) {
  // The swipe doesn't hold up the script: the wait starts with it and ends halfway through. At
  // 0.25 of 0.5 s the pointer is at 30 of 60 and still down. It moves 2 a frame, so the margin of
  // 3 allows one frame either way.
  EXPECT_EQ(Run("swipe 0 0 60 0 0.5\nwait 0.25\n"), ScriptRunner::Status::Finished);
  EXPECT_TRUE(e.input.PointerHeld());
  EXPECT_NEAR(e.input.PointerPosition().x, 30, 3);
}

}  // namespace
}  // namespace engine
