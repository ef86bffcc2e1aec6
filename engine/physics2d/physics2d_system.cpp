#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics2d/detail/contacts2d.h"
#include "engine/physics2d/physics2d.h"

namespace engine {

namespace {

// A collider's place in its body's frame may drift by this much (float noise far from the
// origin) before its fixture is rebuilt.
constexpr float kPlacementTolerance = 1e-3f;
constexpr float kScaleTolerance = 1e-4f;

bool Near(Vec3 a, Vec3 b, float tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
         std::abs(a.z - b.z) <= tolerance;
}

// Pose of a point with a turn, seen from a frame (x, y, angle) whose turn's cosine and sine are
// given.
Vec3 InFrame(Vec3 frame, const detail::TurnCache& turn, Vec2 point, float angle) {
  const float c = turn.c, s = turn.s;
  const Vec2 d = point - Vec2(frame.x, frame.y);
  return {c * d.x + s * d.y, -s * d.x + c * d.y, angle - frame.z};
}

Vec3 PoseOf(bool cached, const Transform& transform, detail::PoseReader& reader) {
  return cached ? reader.Read(transform) : detail::ReadPose2D(transform);
}

template <class T>
void Compact(std::vector<T*>& v) {
  v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}

template <class T>
void NullOut(std::vector<T*>& v, T* item) {
  for (auto& p : v)
    if (p == item) p = nullptr;
}

}  // namespace

Physics2DSystem::Physics2DSystem(Engine& engine) : engine_(engine) {
  ResetWorld();
}

Physics2DSystem::~Physics2DSystem() {
  // Components normally go first (the engine destroys objects before systems); any left behind
  // forget this world.
  for (Body2D* b : bodies_)
    if (b) {
      b->body_ = nullptr;
      b->system_ = nullptr;
    }
  for (Collider2D* c : colliders_)
    if (c) {
      c->fixture_ = nullptr;
      c->ownBody_ = nullptr;
      c->attached_ = nullptr;
      c->system_ = nullptr;
    }
  contacts_->Clear();
  world_.reset();
}

void Physics2DSystem::SetGravity(Vec2 gravity) {
  gravity_ = gravity;
  world_->SetGravity({gravity.x, gravity.y});
}

void Physics2DSystem::ResetWorld() {
  for (Body2D* b : bodies_) {
    if (!b || !b->body_) continue;
    b->velocity_ = b->velocity();
    b->angularVelocity_ = b->angularVelocity();
    b->body_ = nullptr;
    b->massDirty_ = true;
  }
  BodyChanged();
  for (Collider2D* c : colliders_) {
    if (!c) continue;
    c->fixture_ = nullptr;
    c->ownBody_ = nullptr;
    c->attached_ = nullptr;
    c->built_ = false;
    c->sync_.steadyAt = 0;
  }
  if (contacts_)
    contacts_->Clear();
  else
    contacts_ = std::make_unique<detail::Contacts2D>();
  gravity_ = kDefaultGravity;
  world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
  // Bodies never sleep: code teleports static colliders into resting bodies, and a sleeping
  // pair would not notice.
  world_->SetAllowSleeping(false);
  world_->SetContactListener(contacts_.get());
}

void Physics2DSystem::SceneUnloading() {
  ResetWorld();
}

void Physics2DSystem::Register(Body2D& body) {
  bodies_.push_back(&body);
  BodyChanged();
}

void Physics2DSystem::Register(Collider2D& collider) {
  collider.serial_ = nextSerial_++;
  colliders_.push_back(&collider);
}

void Physics2DSystem::Unregister(Body2D& body) {
  NullOut(bodies_, &body);
  holes_ = true;
  BodyChanged();
}
void Physics2DSystem::Unregister(Collider2D& collider) {
  NullOut(colliders_, &collider);
  holes_ = true;
}

void Physics2DSystem::ReleaseBody(Body2D& body) {
  if (!body.body_) return;
  for (Collider2D* c : colliders_) {
    if (!c || c->attached_ != &body) continue;
    if (c->fixture_) body.body_->DestroyFixture(c->fixture_);
    c->fixture_ = nullptr;
    c->attached_ = nullptr;
    c->built_ = false;
    c->sync_.steadyAt = 0;
  }
  body.velocity_ = body.velocity();
  body.angularVelocity_ = body.angularVelocity();
  world_->DestroyBody(body.body_);
  body.body_ = nullptr;
  body.massDirty_ = true;
  BodyChanged();
}

void Physics2DSystem::ReleaseCollider(Collider2D& collider, bool notify) {
  if (collider.ownBody_)
    world_->DestroyBody(collider.ownBody_);
  else if (collider.fixture_ && collider.attached_ && collider.attached_->body_)
    collider.attached_->body_->DestroyFixture(collider.fixture_);
  if (collider.attached_) collider.attached_->massDirty_ = true;
  collider.ownBody_ = nullptr;
  collider.fixture_ = nullptr;
  collider.built_ = false;
  collider.sync_.steadyAt = 0;
  // The pairs end while the collider still knows its body, so that body's object hears it too.
  contacts_->Remove(collider, notify);
  collider.attached_ = nullptr;
}

void Physics2DSystem::ApplyBodySettings(Body2D& body) {
  b2Body* b = body.body_;
  if (!b || !body.massDirty_) return;
  body.massDirty_ = false;
  if (b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  if (body.def_.mass <= 0) return;
  b2MassData data;
  b->GetMassData(&data);
  const float k = data.mass > 0 ? body.def_.mass / data.mass : 0;
  data.mass = body.def_.mass;
  data.I *= k;
  b->SetMassData(&data);
}

void Physics2DSystem::SyncBody(Body2D& body) {
  const Vec3 pose = PoseOf(cacheSyncs, body.gameObject().transform(), body.sync_.pose);
  body.sync_.readPose = pose;
  if (!body.body_) {
    b2BodyDef def;
    def.type = body.def_.type == BodyType2D::Static      ? b2_staticBody
               : body.def_.type == BodyType2D::Kinematic ? b2_kinematicBody
                                                         : b2_dynamicBody;
    def.position = {pose.x, pose.y};
    def.angle = pose.z;
    if (def.type != b2_staticBody) {
      def.linearVelocity = {body.velocity_.x, body.velocity_.y};
      def.angularVelocity = body.angularVelocity_ * kDeg2Rad;
    }
    def.gravityScale = body.def_.gravityScale;
    def.fixedRotation = body.def_.freezeRotation;
    def.linearDamping = body.def_.linearDamping;
    def.angularDamping = body.def_.angularDamping;
    def.allowSleep = false;
    body.body_ = world_->CreateBody(&def);
    body.massDirty_ = true;
    BodyChanged();
  } else if (pose != body.sync_.objectPose) {
    body.body_->SetTransform({pose.x, pose.y}, pose.z);
  } else {
    return;
  }
  body.sync_.objectPose = pose;
  body.sync_.bodyPose = pose;
}

Body2D* Physics2DSystem::FindBody(Collider2D& collider) const {
  detail::ColliderSync2D& sync = collider.sync_;
  if (cacheSyncs && sync.bodyGeneration == bodyGeneration_) return sync.body;
  const uint64_t structure = engine_.structureVersion();
  if (!cacheSyncs || sync.bodiesVersion != structure) {
    sync.bodiesAbove.clear();
    for (GameObject* o = &collider.gameObject(); o; o = o->parent())
      for (auto& c : o->components())
        if (auto* b = As<Body2D>(c.get())) sync.bodiesAbove.push_back(b);
    sync.bodiesVersion = structure;
  }
  sync.body = nullptr;
  for (Body2D* b : sync.bodiesAbove) {
    if (b->live_ && b->body_ && b->system_ == this) {
      sync.body = b;
      break;
    }
  }
  sync.bodyGeneration = bodyGeneration_;
  return sync.body;
}

// Most colliders stand still in their frame: the same inputs would give the same outcome. While
// the body generation is the one of the last sync, shape and body are known to hold, so the
// object and the body's pose are all there is to look at.
[[gnu::always_inline]] inline bool Physics2DSystem::Steady(const Collider2D& c, uint64_t generation) {
  const detail::ColliderSync2D& sync = c.sync_;
  if (sync.steadyAt != generation || sync.worldVersion != c.gameObject().transform().worldVersion())
    return false;
  return !sync.body || sync.frame == sync.body->sync_.objectPose;
}

void Physics2DSystem::SyncCollider(Collider2D& c) {
  Transform& t = c.gameObject().transform();
  detail::ColliderSync2D& sync = c.sync_;
  Body2D* body = cacheSyncs && sync.bodyGeneration == bodyGeneration_ ? sync.body : FindBody(c);
  // Its body was found again and is the one it had, in the same place.
  if (cacheSyncs && c.built_ && !c.dirty_ && c.attached_ == body && (body || c.ownBody_) &&
      sync.worldVersion == t.worldVersion() && (!body || sync.frame == body->sync_.objectPose)) {
    sync.steadyAt = bodyGeneration_;
    return;
  }
  // A collider on its body's own object: that body's sync read the pose just now.
  const Vec3 own = cacheSyncs && body && &body->gameObject() == &c.gameObject()
                       ? body->sync_.readPose
                       : PoseOf(cacheSyncs, t, sync.pose);
  const Vec3 centre = t.TransformPoint(Vec3(c.offset_, 0));
  // The frame is the body's pose, or for a static collider its own object's pose.
  const Vec3 frame = body ? body->sync_.objectPose : own;
  detail::TurnCache& turn = sync.frameTurn;
  if (!cacheSyncs) turn = {};
  turn.Set(frame.z);
  const Vec3 placement = InFrame(frame, turn, {centre.x, centre.y}, own.z);
  const Vec2 scale(t.lossyScale());
  const bool rebuild = c.dirty_ || !c.built_ || c.attached_ != body || (!body && !c.ownBody_) ||
                       !Near(placement, sync.placement, kPlacementTolerance) ||
                       std::abs(scale.x - sync.builtScale.x) > kScaleTolerance ||
                       std::abs(scale.y - sync.builtScale.y) > kScaleTolerance;
  sync.worldVersion = t.worldVersion();
  sync.frame = frame;
  sync.steadyAt = bodyGeneration_;
  if (!rebuild) {
    if (!body && own != sync.ownPose) {
      c.ownBody_->SetTransform({own.x, own.y}, own.z);
      sync.ownPose = own;
    }
    return;
  }
  // Drop the old fixture without ending its contacts: the pair is judged again after the step.
  if (c.ownBody_)
    world_->DestroyBody(c.ownBody_);
  else if (c.fixture_ && c.attached_ && c.attached_->body_)
    c.attached_->body_->DestroyFixture(c.fixture_);
  if (c.attached_) c.attached_->massDirty_ = true;
  c.ownBody_ = nullptr;
  c.fixture_ = nullptr;
  b2Body* target = body ? body->body_ : nullptr;
  if (!target) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {own.x, own.y};
    def.angle = own.z;
    c.ownBody_ = target = world_->CreateBody(&def);
    sync.ownPose = own;
  }
  c.fixture_ = c.CreateFixture(*target, placement, scale);
  c.attached_ = body;
  if (body) body->massDirty_ = true;
  sync.placement = placement;
  sync.builtScale = scale;
  c.built_ = true;
  c.dirty_ = false;
}

void Physics2DSystem::SyncFromScene() {
  if (holes_) {
    Compact(bodies_);
    Compact(colliders_);
    holes_ = false;
  }
  // A new structure may put other bodies above a collider.
  if (engine_.structureVersion() != structureVersion_) {
    structureVersion_ = engine_.structureVersion();
    BodyChanged();
  }
  for (Body2D* b : bodies_)
    if (b->live_) SyncBody(*b);
  withBody_.clear();
  // Read once, not after every store of the loop: a collider's sync changes neither.
  const bool cached = cacheSyncs;
  const uint64_t generation = bodyGeneration_;
  for (Collider2D* c : colliders_) {
    if (!c->live_) continue;
    if (!cached || !Steady(*c, generation)) SyncCollider(*c);
    if (c->attached_ && c->fixture_) withBody_.push_back(c);
  }
  for (Body2D* b : bodies_) ApplyBodySettings(*b);
}

void Physics2DSystem::WriteBack() {
  for (Body2D* b : bodies_) {
    if (!b || !b->body_ || b->body_->GetType() == b2_staticBody) continue;
    const b2Vec2 p = b->body_->GetPosition();
    const Vec3 now(p.x, p.y, b->body_->GetAngle());
    if (now == b->sync_.bodyPose) continue;
    Transform& t = b->gameObject().transform();
    t.SetPosition({now.x, now.y, t.position().z});
    if (now.z != b->sync_.bodyPose.z)
      t.SetRotation(glm::angleAxis(now.z - b->sync_.bodyPose.z, Vec3(0, 0, 1)) * t.rotation());
    b->sync_.bodyPose = now;
    b->sync_.objectPose = PoseOf(cacheSyncs, t, b->sync_.pose);
  }
}

void Physics2DSystem::PhysicsStep(float step) {
  if (step <= 0) return;
  SyncFromScene();
  // An empty world (a 3D game's) has nothing to step, and Box2D's step still reads the clock.
  if (world_->GetBodyCount() > 0) world_->Step(step, velocityIterations, positionIterations);
  WriteBack();
  contacts_->Update(*world_, withBody_);
}

}  // namespace engine

// Box2D times every phase and island of a step into a profile nobody here reads: some 10 to 35
// reads of the wall clock a frame, near a microsecond of a 5 us frame. The step calls its timer
// through the library's symbol table, so these definitions stand in for it; being in this file,
// they come with every program that steps a world.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.f; }
