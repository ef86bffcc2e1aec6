// What changed in the interface since the overlay was last filled: components under a canvas
// report their changes here, so that a frame in which nothing changed costs next to nothing.
#pragma once

#include <cstdint>

#include "engine/core/transform.h"

namespace engine::detail {

struct UiChanges {
  ChangeMarks moves;   // nodes whose transform or rectangle changed: their place may have
  ChangeMarks nodes;   // nodes whose graphics or effects changed
  bool polls = false;  // a graphic began or stopped reading state that has no setter
};

// A component's node in the UI system's changes, set when the system finds it under a canvas.
struct UiChangeSlot {
  UiChanges* changes = nullptr;
  uint32_t node = 0;
  void Mark() const {
    if (changes) changes->nodes.Mark(node);
  }
  void MarkMove() const {
    if (changes) changes->moves.Mark(node);
  }
};

}  // namespace engine::detail
