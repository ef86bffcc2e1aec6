/*
 * Checks how a Behaviour's coroutine sequences and timed calls advance with the engine's frames.
 * Each test gets a fresh engine with one object from Fixture, starts work on its Counter, runs
 * frames of 1/60 s and compares the counts. Starting happens between frames, so the counts include
 * the step that StartSequence makes inside the call, before a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/sequence/sequence.h"
#include "test_scene.h"

namespace engine {
namespace {

using testing::BootWith;
using testing::RunFrames;

class Counter : public Behaviour {
 public:
  int steps = 0, calls = 0;
  Sequence Count() {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
  // The stop comes from inside the running coroutine, so control returns to this body and it
  // leaves only at the next co_await.
  Sequence StopsItself() {
    ++steps;
    StopAllSequences();
    co_await NextFrame();
    ++steps;  // never reached
  }
  void Call() { ++calls; }
};

struct Fixture : ::testing::Test {
  Engine e;
  Counter* c = nullptr;
  void SetUp() override {
    BootWith(e, [](Engine& en) { en.CreateObject("C").AddComponent<Counter>(); });
    c = e.Find("C")->GetComponent<Counter>();
  }
};

TEST_F(Fixture, StartRunsAtOnceUpToTheFirstWait) {
  c->StartSequence(c->Count());
  EXPECT_EQ(c->steps, 1);
  RunFrames(e, 3);
  EXPECT_EQ(c->steps, 4);
}

TEST_F(Fixture, StopAllEndsEverySequenceOfTheBehaviour) {
  c->StartSequence(c->Count());
  c->StartSequence(c->Count());
  RunFrames(e, 1);
  // Both sequences share one counter: 2 steps at the start and 2 more in the single frame.
  EXPECT_EQ(c->steps, 4);
  c->StopAllSequences();
  RunFrames(e, 3);
  EXPECT_EQ(c->steps, 4);
}

TEST_F(Fixture, ASequenceMayStopItself) {
  c->StartSequence(c->StopsItself());
  RunFrames(e, 3);
  EXPECT_EQ(c->steps, 1);
}

TEST_F(Fixture, StopOneLeavesTheOthers) {
  const int first = c->StartSequence(c->Count());
  c->StartSequence(c->Count());
  c->StopSequence(first);
  RunFrames(e, 2);
  EXPECT_EQ(c->steps, 4);  // 2 at start, then only one sequence for two frames
}

TEST_F(Fixture, SequencesEndWithTheirObjectAndOnDeactivation) {
  c->StartSequence(c->Count());
  e.Find("C")->SetActive(false);
  RunFrames(e, 2);
  EXPECT_EQ(c->steps, 1);
  e.Find("C")->SetActive(true);
  c->StartSequence(c->Count());
  // Taken before Destroy, because the raw pointer c tells nothing about whether its object still
  // lives.
  Ref<Counter> ref = c;
  e.Destroy(*e.Find("C"));
  RunFrames(e, 3);
  EXPECT_FALSE(ref);
}

TEST_F(Fixture, ScheduledCallsOnceRepeatingAndCancelled) {
  c->Invoke(&Counter::Call, 0.5f);
  // 29 frames are about 0.483 s, just short of the delay, and 31 are about 0.517 s. Neither check
  // depends on how 30 rounded additions of 1/60 compare with 0.5.
  RunFrames(e, 29);
  EXPECT_EQ(c->calls, 0);
  RunFrames(e, 2);
  EXPECT_EQ(c->calls, 1);
  c->InvokeRepeating(&Counter::Call, 0.1f, 0.2f);
  EXPECT_TRUE(c->IsInvoking());
  RunFrames(e, 60);  // 0.1, 0.3, 0.5, 0.7, 0.9
  // One call left from the Invoke above plus five repeats.
  EXPECT_EQ(c->calls, 6);
  c->CancelInvokes();
  EXPECT_FALSE(c->IsInvoking());
  RunFrames(e, 60);
  EXPECT_EQ(c->calls, 6);
}

TEST_F(Fixture, SequenceAwaitsAnAsyncLoad) {
  struct Loader : Behaviour {
    bool resumed = false;
    Sequence Go() {
      co_await engine().scenes.LoadSceneAsync(1);
      resumed = true;  // not reached: the load replaces this object's scene
    }
  };
  // Index 1, because BootWith has already registered the test scene under 0.
  e.scenes.Register(1, "Other", [](Engine&) {});
  auto& l = e.Find("C")->AddComponent<Loader>();
  l.StartSequence(l.Go());
  RunFrames(e, 3);
  EXPECT_EQ(e.scenes.ActiveName(), "Other");
}

}  // namespace
}  // namespace engine
