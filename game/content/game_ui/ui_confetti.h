// UiConfetti: a burst of paper pieces drawn with the user interface, so that it shows in front of
// the panel that celebrates (the new-record badge). Real time, since the results run at any clock
// speed; the burst removes itself when its pieces have fallen.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace engine {
class Image;
}

namespace moxel {

class UiConfetti : public engine::Behaviour {
 public:
  int pieces = 48;
  float lifetime = 2.2f;         // real seconds until the burst is gone
  engine::Vec2 speed{420, 900};  // launch speed range, canvas units per second
  float spreadDegrees = 65;      // half-angle of the upward cone
  float gravity = 1400;          // canvas units per second squared

  void OnCreate() override;
  void OnTick() override;

 private:
  struct Piece {
    engine::GameObject* object;
    engine::Image* image;
    engine::Vec2 velocity;
    float angle;  // degrees
    float spin;   // degrees per second
  };
  std::vector<Piece> pieces_;
  float age_ = 0;
};

// The new-record confetti for a user-interface parent.
engine::Prefab UiConfettiPrefab();

}  // namespace moxel
