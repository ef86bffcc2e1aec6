// Contact bookkeeping of the 2D world: which collider pairs touch, and the events their changes
// raise. Pairs are keyed by creation serials so events come in the same order on every run.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics2d/physics2d.h"

namespace engine::detail {

class Contacts2D : public b2ContactListener {
 public:
  // Box2D calls this inside a step: the points and velocities of a fresh solid contact are kept
  // here, before the solver changes the velocities.
  void BeginContact(b2Contact* contact) override;

  // After a step: gathers the touching pairs, compares with the previous step, delivers events.
  // withBody: the colliders with a fixture on a Body2D, in creation order.
  void Update(b2World& world, const std::vector<Collider2D*>& withBody);
  // A collider leaves the world: its pairs end (trigger ends delivered when notify is set).
  void Remove(Collider2D& collider, bool notify);
  // Forgets every pair without events (scene unload, world teardown).
  void Clear();

 private:
  struct Key {
    uint64_t a = 0, b = 0;
    bool operator<(const Key& o) const { return a != o.a ? a < o.a : b < o.b; }
  };
  struct Pair {
    Ref<Collider2D> a, b;  // in key order
    bool trigger = false;
    std::vector<Vec2> points;  // solid pairs: world contact points at the start
    Vec2 velocityA{0, 0}, velocityB{0, 0};
  };
  enum class Kind { CollisionBegin, TriggerBegin, TriggerEnd };
  struct Event {
    Kind kind;
    Pair pair;
  };
  static Key KeyOf(const Collider2D& a, const Collider2D& b);
  static Pair MakePair(Collider2D& a, Collider2D& b);
  static void FillContact(b2Contact& contact, Pair& pair);
  // The trigger pairs Box2D leaves out that a collider with a non-dynamic body takes part in.
  void AddTriggerOverlaps(b2World& world, Collider2D& bodied, std::map<Key, Pair>& now);
  void AddTriggerPair(b2Fixture& trigger, b2Fixture& other, std::map<Key, Pair>& now);
  // pairs[key], built from a spare node when there is one.
  Pair& Slot(std::map<Key, Pair>& pairs, const Key& key);
  void Deliver();

  std::map<Key, Pair> touching_;
  std::map<Key, Pair> begun_;  // solid contacts that began during the current step
  std::vector<Event> queue_;
  bool delivering_ = false;
  // Scratch of Update, kept between steps.
  std::map<Key, Pair> now_;
  std::vector<std::map<Key, Pair>::node_type> spareNodes_;
  std::vector<b2Fixture*> found_;
};

}  // namespace engine::detail
