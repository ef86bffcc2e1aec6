/*
 * Runs one probe behaviour under different time scales and counts what each clock let through.
 * Frame ticks and real waits follow real frames, while physics ticks, repeated calls and plain
 * waits follow scaled time. The scale is set after boot and before the first frame, so the probe's
 * start hook already runs under it.
 */
#include <gtest/gtest.h>

#include "engine/sequence/sequence.h"
#include "test_scene.h"

namespace engine {
namespace {

using testing::BootWith;
using testing::kFrame;
using testing::RunFrames;

// Counts what runs under each clock.
class ClockProbe : public Behaviour {
 public:
  int ticks = 0, physics = 0, invokes = 0, scaledDone = 0, realDone = 0;
  void OnStart() override {
    InvokeRepeating(&ClockProbe::Repeat, 0.1f, 0.1f);
    StartSequence(Scaled());
    StartSequence(Real());
  }
  void OnTick() override { ++ticks; }
  void OnPhysicsTick() override { ++physics; }
  void Repeat() { ++invokes; }
  Sequence Scaled() {
    co_await Wait{0.5f};
    ++scaledDone;
  }
  Sequence Real() {
    co_await WaitReal{0.5f};
    ++realDone;
  }
};

TEST(Clocks, SpeedZeroFreezesScaledTimeOnly) {
  Engine e;
  BootWith(e, [](Engine& en) { en.CreateObject("P").AddComponent<ClockProbe>(); });
  e.time.SetScale(0);
  RunFrames(e, 60);
  auto* p = e.Find("P")->GetComponent<ClockProbe>();
  EXPECT_EQ(p->ticks, 60);   // frame ticks go on
  EXPECT_EQ(p->physics, 0);  // no physics tick
  EXPECT_EQ(p->invokes, 0);  // scheduled calls stand still
  EXPECT_EQ(p->scaledDone, 0);
  EXPECT_EQ(p->realDone, 1);  // real waits go on
  EXPECT_FLOAT_EQ(e.time.Delta(), 0);
  EXPECT_FLOAT_EQ(e.time.RealDelta(), kFrame);
  e.time.SetScale(1);
  // At about 1/60 s a frame, 31 frames make just over 0.5 s of scaled time. That ends the 0.5 s
  // wait and fits the repeats at 0.1, 0.2, 0.3, 0.4 and 0.5.
  RunFrames(e, 31);
  EXPECT_EQ(p->scaledDone, 1);
  EXPECT_EQ(p->invokes, 5);
}

TEST(Clocks, PhysicsStepScaledWithClockKeepsRealTimeRate) {
  struct Case {
    float scale;
  };
  for (Case c : {Case{1.f}, Case{1.1f}, Case{1.3f}, Case{2.5f}}) {
    Engine e;
    BootWith(e, [](Engine& en) { en.CreateObject("P").AddComponent<ClockProbe>(); });
    e.time.SetScale(c.scale);
    // Step and frame time grow together: at scale 2.5 a frame adds 2.5/60 s and a step uses up
    // 2.5/60 s, so one step runs a frame. The tolerance of 1 leaves room for rounding in the sum.
    e.time.SetPhysicsStep(1.f / 60 * c.scale);
    RunFrames(e, 120);
    EXPECT_NEAR(e.Find("P")->GetComponent<ClockProbe>()->physics, 120, 1) << "scale " << c.scale;
  }
}

TEST(Clocks, UnscaledStepRunsMoreTicksWhenFaster) {
  Engine e;
  BootWith(e, [](Engine& en) { en.CreateObject("P").AddComponent<ClockProbe>(); });
  e.time.SetScale(2);
  RunFrames(e, 60);
  // The step keeps its default here, so doubled time fits two steps into each of the 60 frames.
  EXPECT_EQ(e.Find("P")->GetComponent<ClockProbe>()->physics, 120);
}

TEST(Clocks, SmoothDeltaFollowsScaledFrameTime) {
  Engine e;
  BootWith(e, [](Engine&) {});
  e.time.SetScale(0);
  RunFrames(e, 10);
  EXPECT_FLOAT_EQ(e.time.SmoothDelta(), 0);
  e.time.SetScale(1);
  RunFrames(e, 1);
  // One frame after the freeze the value has left 0 but not yet reached the frame time; it closes
  // in over the next 20 frames.
  EXPECT_GT(e.time.SmoothDelta(), 0);
  EXPECT_LT(e.time.SmoothDelta(), kFrame);
  RunFrames(e, 20);
  EXPECT_NEAR(e.time.SmoothDelta(), kFrame, 1e-6);
}

}  // namespace
}  // namespace engine
