// Build index 5, "Game_03": the bouncing bear over the turquoise stream.
#pragma once

namespace engine {
class Engine;
}

namespace moxel {

struct ClipLibrary;

// The authored tuning of game 3, measured with the autopilot and by hand. One bounce takes 0.9 s
// (up 0.45 s, down 0.45 s, 5 units high), time enough to see the next stone and slide the finger
// there; the stones come one row per bounce, 7 units apart (7.8 units/s). A stone is 2.8 wide and
// the three rays sit 0.9 either side of the bear, so a landing forgives 2.3 units of aim either
// way: a newcomer lands the first few stones near the middle, while the later ones jump up to 9
// units sideways, so reaching 20 takes attention. lerpSpeed 12 brings the bear to the finger in
// about a quarter of a bounce. The camera shows 14 units across at the bear's depth, so with
// swipeArea 14 the bear stays under the finger.
struct Game03Tuning {
  float bouncePeriod = 0.9f;  // seconds of game clock from one low point to the next
  float bounceHeight = 5;     // units the art rises above its low point
  float rowSpacing = 7;       // units between the rows of stones
  int rows = 16;              // rows on the stream at once
  float platformWidth = 2.8f;
  float lerpSpeed = 12;
  float swipeArea = 14;
  float checkerSpread = 0.9f;  // the side rays' distance from the middle one
  float fieldOfView = 88;      // degrees, vertical
  float bearScale = 1.2f;
};

void BuildGame03Scene(engine::Engine& engine, const ClipLibrary& clips, const Game03Tuning& tuning = {});

}  // namespace moxel
