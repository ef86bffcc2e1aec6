// The pointer and the touches as a frame sees them, fed the way the platform and scripts feed them.
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Phase = Touch::Phase;

struct Seen {
  bool pressed, held, released;
  int touches;
  Phase phase;  // of the first touch, when there is one
};

Seen Frame(Input& in) {
  in.BeginFrame();
  const Phase phase = in.touches().empty() ? Phase::Stationary : in.touches()[0].phase;
  return {in.PointerPressed(), in.PointerHeld(), in.PointerReleased(), in.TouchCount(), phase};
}

void ExpectSeen(const Seen& s, bool pressed, bool held, bool released, int touches, Phase phase) {
  EXPECT_EQ(s.pressed, pressed);
  EXPECT_EQ(s.held, held);
  EXPECT_EQ(s.released, released);
  ASSERT_EQ(s.touches, touches);
  if (touches > 0) {
    EXPECT_EQ(s.phase, phase);
  }
}

TEST(Input, PressHoldMoveRelease) {
  Input in;
  in.QueuePress({100, 200});
  ExpectSeen(Frame(in), true, true, false, 1, Phase::Began);
  EXPECT_EQ(in.PointerPosition(), glm::vec2(100, 200));
  ExpectSeen(Frame(in), false, true, false, 1, Phase::Stationary);
  in.QueueMove({110, 190});
  ExpectSeen(Frame(in), false, true, false, 1, Phase::Moved);
  EXPECT_EQ(in.touches()[0].position, glm::vec2(110, 190));
  in.QueueRelease();
  ExpectSeen(Frame(in), false, false, true, 1, Phase::Ended);
  ExpectSeen(Frame(in), false, false, false, 0, Phase::Stationary);
}

TEST(Input, APressShowsAtItsPointAndItsFramesMovesWait) {
  Input in;
  in.QueueMove({10, 20});  // the mouse hovered there before the button went down
  in.QueuePress({100, 200});
  in.QueueMove({120, 230});  // a swipe's first moves, in the same frame as the press
  in.QueueMove({130, 240});
  ExpectSeen(Frame(in), true, true, false, 1, Phase::Began);
  EXPECT_EQ(in.touches()[0].position, glm::vec2(100, 200));
  EXPECT_EQ(in.PointerPosition(), glm::vec2(100, 200));
  ExpectSeen(Frame(in), false, true, false, 1, Phase::Moved);
  EXPECT_EQ(in.touches()[0].position, glm::vec2(130, 240));
  EXPECT_EQ(in.PointerPosition(), glm::vec2(130, 240));
}

TEST(Input, AReleaseAfterThePressFramesMovesLandsWhereTheyEnd) {
  Input in;
  in.QueuePress({100, 200});
  in.QueueMove({150, 260});
  in.QueueRelease();
  ExpectSeen(Frame(in), true, true, false, 1, Phase::Began);
  EXPECT_EQ(in.PointerPosition(), glm::vec2(100, 200));
  ExpectSeen(Frame(in), false, false, true, 1, Phase::Ended);
  EXPECT_EQ(in.touches()[0].position, glm::vec2(150, 260));
  ExpectSeen(Frame(in), false, false, false, 0, Phase::Stationary);
}

TEST(Input, ReleaseInThePressFrameWaitsForTheNextFrame) {
  Input in;
  in.QueuePress({50, 60});
  in.QueueRelease();
  in.QueuePress({70, 80});  // a second tap queued in the same frame
  in.QueueRelease();
  ExpectSeen(Frame(in), true, true, false, 1, Phase::Began);
  ExpectSeen(Frame(in), false, false, true, 1, Phase::Ended);
  ExpectSeen(Frame(in), true, true, false, 1, Phase::Began);
  EXPECT_EQ(in.PointerPosition(), glm::vec2(70, 80));
  ExpectSeen(Frame(in), false, false, true, 1, Phase::Ended);
  ExpectSeen(Frame(in), false, false, false, 0, Phase::Stationary);
}

TEST(Input, AMoveAfterTheReleaseOnlyMovesThePointer) {
  Input in;
  in.QueuePress({50, 60});
  Frame(in);
  in.QueueRelease();
  in.QueueMove({300, 400});  // the mouse hovers on after the button went up
  ExpectSeen(Frame(in), false, false, true, 1, Phase::Ended);
  EXPECT_EQ(in.PointerPosition(), glm::vec2(300, 400));
  ExpectSeen(Frame(in), false, false, false, 0, Phase::Stationary);
}

TEST(Input, TwoFingers) {
  Input in;
  in.QueuePress({100, 100});
  Frame(in);
  in.QueuePress({500, 900}, 1);
  in.QueueMove({520, 880}, 1);
  ExpectSeen(Frame(in), false, true, false, 2, Phase::Stationary);
  EXPECT_EQ(in.touches()[1].id, 1);
  EXPECT_EQ(in.touches()[1].phase, Phase::Began);
  EXPECT_EQ(in.touches()[1].position, glm::vec2(500, 900));
  EXPECT_EQ(in.PointerPosition(), glm::vec2(100, 100));  // only finger 0 drives the pointer

  // Both fingers change in one frame; each changes once.
  in.QueueRelease(1);
  in.QueueMove({140, 100});
  ExpectSeen(Frame(in), false, true, false, 2, Phase::Moved);
  EXPECT_EQ(in.touches()[1].phase, Phase::Ended);
  EXPECT_EQ(in.touches()[1].position, glm::vec2(520, 880));

  // The first finger lifts while the second is down again: the second becomes the first touch.
  in.QueuePress({600, 700}, 1);
  Frame(in);
  in.QueueRelease();
  ExpectSeen(Frame(in), false, false, true, 2, Phase::Ended);
  ExpectSeen(Frame(in), false, false, false, 1, Phase::Stationary);
  EXPECT_EQ(in.touches()[0].id, 1);
  EXPECT_EQ(in.touches()[0].position, glm::vec2(600, 700));
}

TEST(Input, ConsumedFramesHideEverythingOnlyForThatFrame) {
  Input in;
  in.QueuePress({10, 10});
  in.BeginFrame();
  in.Consume();
  EXPECT_FALSE(in.PointerPressed());
  EXPECT_FALSE(in.PointerHeld());
  EXPECT_EQ(in.TouchCount(), 0);
  ExpectSeen(Frame(in), false, true, false, 1, Phase::Stationary);
}

}  // namespace
}  // namespace engine
