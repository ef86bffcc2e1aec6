/*
 * Turns Box2D contacts into collision and trigger events on behaviours. During a step BeginContact
 * only records fresh pairs in begun_; afterwards Update merges them with Box2D's contact list and
 * its own search for trigger overlaps, compares the result with touching_ and queues the
 * differences. Deliver then passes each queued event to the receivers of both colliders. Handlers
 * may lead back into Remove, so touching_ has to be up to date before delivery starts.
 */
#include "engine/physics2d/detail/contacts2d.h"

#include "engine/core/game_object.h"

namespace engine::detail {

namespace {

// Null when the fixture's user data is zero, so callers that dereference the result test it first.
Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

Vec2 ToVec(const b2Vec2& v) {
  return {v.x, v.y};
}

// Enabled behaviours of the collider's object and, when it is another one, of its body's object.
std::vector<Ref<Behaviour>> ReceiversOf(Collider2D& collider) {
  std::vector<Ref<Behaviour>> out;
  auto collect = [&](GameObject& object) {
    for (auto& c : object.components())
      if (auto* b = As<Behaviour>(c.get())) out.emplace_back(b);
  };
  collect(collider.gameObject());
  // Comparing the objects keeps a behaviour from hearing an event twice when collider and body
  // share one.
  if (Body2D* body = collider.attachedBody(); body && &body->gameObject() != &collider.gameObject())
    collect(body->gameObject());
  return out;
}

// Asked right before each call, because an earlier handler may have disabled or removed a receiver
// collected before it ran.
bool Listening(const Ref<Behaviour>& b) {
  return b && b->created() && b->ActiveAndEnabled();
}

}  // namespace

// The lower serial goes first, so either argument order finds the same entry: serials 7 and 3 give
// {3, 7} both ways.
Contacts2D::Key Contacts2D::KeyOf(const Collider2D& a, const Collider2D& b) {
  return a.serial_ < b.serial_ ? Key{a.serial_, b.serial_} : Key{b.serial_, a.serial_};
}

Contacts2D::Pair Contacts2D::MakePair(Collider2D& a, Collider2D& b) {
  Pair p;
  if (b.serial_ < a.serial_) {
    p.a = &b;
    p.b = &a;
  } else {
    p.a = &a;
    p.b = &b;
  }
  p.trigger = a.isTrigger_ || b.isTrigger_;
  return p;
}

void Contacts2D::FillContact(b2Contact& contact, Pair& pair) {
  // Deliver reads points and velocities for collision events only, so trigger pairs go without.
  if (pair.trigger) return;
  b2WorldManifold world;
  contact.GetWorldManifold(&world);
  const int count = contact.GetManifold()->pointCount;
  pair.points.clear();
  for (int i = 0; i < count; ++i) pair.points.push_back(ToVec(world.points[i]));
  b2Fixture* fa = contact.GetFixtureA();
  b2Fixture* fb = contact.GetFixtureB();
  // Box2D orders fixtures without regard to serials; unswapped, velocityA could be that of
  // pair.b's body.
  if (ColliderOf(fa) != pair.a.get()) std::swap(fa, fb);
  // With no manifold points world.points is left unset, so the body's centre of mass is used
  // instead.
  const b2Vec2 at = count > 0 ? world.points[0] : fa->GetBody()->GetWorldCenter();
  pair.velocityA = ToVec(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
  pair.velocityB = ToVec(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
}

void Contacts2D::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  Pair pair = MakePair(*a, *b);
  FillContact(*contact, pair);
  // Only recorded, trigger pairs included: Box2D locks the world during a step, so handlers that
  // change it must wait for Update.
  begun_[KeyOf(*a, *b)] = std::move(pair);
}

Contacts2D::Pair& Contacts2D::Slot(std::map<Key, Pair>& pairs, const Key& key) {
  if (auto it = pairs.find(key); it != pairs.end()) return it->second;
  if (spareNodes_.empty()) return pairs[key];
  auto node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  // The key of an extracted node may be changed; the find above ensures that the insert meets no
  // duplicate.
  node.key() = key;
  return pairs.insert(std::move(node)).position->second;
}

void Contacts2D::AddTriggerPair(b2Fixture& trigger, b2Fixture& other, std::map<Key, Pair>& now) {
  Collider2D* t = ColliderOf(&trigger);
  Collider2D* o = ColliderOf(&other);
  if (!t || !o) return;
  const Key key = KeyOf(*t, *o);
  // The pair may already be known from the contact list, or from the other collider's search.
  if (now.count(key)) return;
  // The query compares only bounding boxes, so the shapes themselves are tested here.
  if (!b2TestOverlap(trigger.GetShape(), 0, other.GetShape(), 0, trigger.GetBody()->GetTransform(),
                     other.GetBody()->GetTransform()))
    return;
  Slot(now, key) = MakePair(*t, *o);
}

void Contacts2D::AddTriggerOverlaps(b2World& world, Collider2D& bodied, std::map<Key, Pair>& now) {
  // Box2D only pairs fixtures when one body is dynamic; a trigger pair of two bodies that are not
  // needs a Body2D on one side (two own static bodies never meet), so each collider with one
  // looks at whatever its bounds meet.
  struct Query : b2QueryCallback {
    b2Fixture* self;
    std::vector<b2Fixture*>* found;
    bool ReportFixture(b2Fixture* f) override {
      if (f != self && f->GetBody() != self->GetBody()) found->push_back(f);
      return true;
    }
  } query;
  b2Fixture* self = bodied.fixture_;
  query.self = self;
  found_.clear();
  query.found = &found_;
  world.QueryAABB(&query, self->GetAABB(0));
  for (b2Fixture* f : found_) {
    // Pairs with a dynamic body are already in Box2D's contact list.
    if (f->GetBody()->GetType() == b2_dynamicBody) continue;
    const Collider2D* other = ColliderOf(f);
    if (!other) continue;
    if (bodied.isTrigger_) AddTriggerPair(*self, *f, now);
    if (other->isTrigger_) AddTriggerPair(*f, *self, now);
  }
}

void Contacts2D::Update(b2World& world, const std::vector<Collider2D*>& withBody) {
  // The map nodes of the previous step are reused: a steady step allocates nothing.
  std::map<Key, Pair>& now = now_;
  now.clear();
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    // The list also holds contacts whose bounding boxes overlap while the shapes do not touch.
    if (!c->IsTouching()) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b) continue;
    const Key key = KeyOf(*a, *b);
    Pair pair = MakePair(*a, *b);
    // Prefers the data BeginContact took before the solver ran. A pair that merely goes on
    // touching raises no event, so it is left without points.
    if (auto it = begun_.find(key); it != begun_.end() && it->second.trigger == pair.trigger)
      pair = std::move(it->second);
    else if (!touching_.count(key))
      FillContact(*c, pair);
    Slot(now, key) = std::move(pair);
  }
  // A contact that began and ended inside the one step still counts once.
  for (auto& [key, pair] : begun_)
    if (pair.a && pair.b && !now.count(key)) Slot(now, key) = std::move(pair);
  begun_.clear();
  for (Collider2D* c : withBody) {
    if (!c->fixture_ || !c->attached_) continue;
    if (c->fixture_->GetBody()->GetType() == b2_dynamicBody) continue;
    AddTriggerOverlaps(world, *c, now);
  }

  // Ends first, then begins, each in key order.
  for (auto& [key, old] : touching_) {
    auto it = now.find(key);
    // A trigger pair also ends when it turns solid: it then gets TriggerEnd here and
    // CollisionBegin below. Solid pairs end silently.
    if (old.trigger && (it == now.end() || !it->second.trigger)) queue_.push_back({Kind::TriggerEnd, old});
  }
  for (auto& [key, pair] : now) {
    auto it = touching_.find(key);
    if (it != touching_.end() && it->second.trigger == pair.trigger) continue;
    queue_.push_back({pair.trigger ? Kind::TriggerBegin : Kind::CollisionBegin, pair});
  }
  // After the swap now holds the previous step's pairs, whose nodes become the spares for Slot.
  touching_.swap(now);
  while (!now.empty()) {
    spareNodes_.push_back(now.extract(now.begin()));
    // Emptied so that a spare keeps no collider references or old points.
    spareNodes_.back().mapped() = Pair{};
  }
  Deliver();
}

void Contacts2D::Remove(Collider2D& collider, bool notify) {
  const uint64_t s = collider.serial_;
  // Keys sort by their lower serial first, so pairs holding s as the higher one are scattered and
  // the whole map is walked.
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (it->first.a != s && it->first.b != s) {
      ++it;
      continue;
    }
    if (notify && it->second.trigger) queue_.push_back({Kind::TriggerEnd, it->second});
    it = touching_.erase(it);
  }
  for (auto it = begun_.begin(); it != begun_.end();)
    it = (it->first.a == s || it->first.b == s) ? begun_.erase(it) : std::next(it);
  if (notify) Deliver();
}

void Contacts2D::Clear() {
  touching_.clear();
  begun_.clear();
  queue_.clear();
}

void Contacts2D::Deliver() {
  // Handlers may switch colliders off, which queues more events: they join this same loop.
  if (delivering_) return;
  delivering_ = true;
  // Indexed, with the size read on every pass, because handlers can grow queue_ and invalidate
  // iterators.
  for (size_t i = 0; i < queue_.size(); ++i) {
    // A copy, since a reference would dangle if queue_ reallocated during a handler.
    const Event event = queue_[i];
    for (int side = 0; side < 2; ++side) {
      Collider2D* self = side == 0 ? event.pair.a.get() : event.pair.b.get();
      Collider2D* other = side == 0 ? event.pair.b.get() : event.pair.a.get();
      if (!self || !other) break;
      Collision2D collision;
      if (event.kind == Kind::CollisionBegin) {
        collision.collider = other;
        collision.gameObject = &other->gameObject();
        collision.contacts = event.pair.points;
        // With velocityA (3, 0) and velocityB (-1, 0), side 0 gets (-4, 0) and side 1 gets (4, 0).
        collision.relativeVelocity = side == 0 ? event.pair.velocityB - event.pair.velocityA
                                               : event.pair.velocityA - event.pair.velocityB;
      }
      for (auto& receiver : ReceiversOf(*self)) {
        // Both colliders are checked again for each receiver, as the previous handler may have
        // destroyed one and other would then dangle.
        if (!Listening(receiver) || !event.pair.a || !event.pair.b) continue;
        switch (event.kind) {
          case Kind::CollisionBegin:
            receiver->OnCollisionBegin2D(collision);
            break;
          case Kind::TriggerBegin:
            receiver->OnTriggerBegin2D(*other);
            break;
          case Kind::TriggerEnd:
            receiver->OnTriggerEnd2D(*other);
            break;
        }
      }
    }
  }
  queue_.clear();
  delivering_ = false;
}

}  // namespace engine::detail
