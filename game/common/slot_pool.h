// Copies of one template laid out on numbered slots and reused: the next copy always goes to the
// next slot (slot × spacing along the track, placed by the caller), so a track of obstacles,
// ground pieces or ice cubes grows ahead of the player without making anything in play.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace moxel {

class SlotPool {
 public:
  // Makes count active copies, placing the i-th on slot first + i with place(copy, slot).
  template <class Place>
  void Fill(engine::Engine& engine, const engine::Prefab& prefab, int count, int first, Place&& place) {
    copies_.clear();
    copies_.reserve(count);
    slot_ = first;
    for (int i = 0; i < count; ++i) {
      engine::GameObject& copy = MakeCopy(engine, prefab);
      place(copy, slot_);
      Activate(copy);
      ++slot_;
    }
  }

  // The first inactive copy (in making order) goes to the next slot and becomes active. Returns
  // it, or null when every copy is in play (the slot then stays).
  template <class Place>
  engine::GameObject* Recycle(Place&& place) {
    engine::GameObject* copy = FirstInactive();
    if (!copy) return nullptr;
    place(*copy, slot_);
    Activate(*copy);
    ++slot_;
    return copy;
  }

  int slot() const { return slot_; }  // the slot the next copy goes to
  const std::vector<engine::Ref<engine::GameObject>>& copies() const { return copies_; }

 private:
  engine::GameObject& MakeCopy(engine::Engine& engine, const engine::Prefab& prefab);
  engine::GameObject* FirstInactive() const;
  void Activate(engine::GameObject& copy);
  std::vector<engine::Ref<engine::GameObject>> copies_;
  int slot_ = 0;
};

}  // namespace moxel
