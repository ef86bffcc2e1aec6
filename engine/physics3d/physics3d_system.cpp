/*
 * Runs the 3D world in step with the scene. Each step first carries object poses and changed
 * settings into Bullet, bodies before colliders, then advances the world, writes simulated poses
 * back to the transforms and last delivers contacts. Solid colliders under a body become child
 * shapes of its compound; triggers and static colliders get Bullet objects of their own. Version
 * counters and remembered poses let unchanged objects be skipped, so whatever makes or drops a
 * body must raise the body generation.
 */
#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics3d/detail/contacts3d.h"
#include "engine/physics3d/detail/world3d.h"
#include "engine/physics3d/physics3d.h"

namespace engine {

namespace {

using detail::FromBullet;
using detail::ToBullet;

// A part may drift this far in its body's frame (float noise far from the origin) before its
// place in the compound is updated.
constexpr float kPlacementTolerance = 1e-4f;
// Largest change of scale, per axis, that keeps the built shape.
constexpr float kScaleTolerance = 1e-4f;

bool Near(Vec3 a, Vec3 b, float tolerance) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(tolerance)));
}
bool Near(Quat a, Quat b, float tolerance) {
  // The sign is dropped because q and -q are the same rotation.
  return std::abs(glm::dot(a, b)) >= 1.f - tolerance * tolerance;
}

// Blanks the slot instead of erasing it, so loops running over the list keep their place;
// SyncFromScene compacts later.
template <class T>
void NullOut(std::vector<T*>& v, T* item) {
  for (auto& p : v)
    if (p == item) p = nullptr;
}

}  // namespace

// Returns null in release builds when the system is absent, so callers test the result.
Physics3DSystem* detail::RequirePhysics3D(Engine& engine, const char* component) {
  auto* system = engine.GetSystem<Physics3DSystem>();
  if (!system) {
    engine.log.Error(std::string(component) +
                     " needs the engine's Physics3DSystem: add it before building the scene");
    assert(false && "a 3D body or collider needs the engine's Physics3DSystem");
  }
  return system;
}

Physics3DSystem::Physics3DSystem(Engine& engine)
    : engine_(engine), contacts_(std::make_unique<detail::Contacts3D>()) {
  ResetWorld();
}

Physics3DSystem::~Physics3DSystem() {
  // Components normally go first (the engine destroys objects before systems); any left behind
  // drop their Bullet objects and forget this world.
  ResetWorld();
  // A component that outlives the system then skips its own release calls.
  for (Body3D* b : bodies_)
    if (b) b->system_ = nullptr;
  for (Collider* c : colliders_)
    if (c) c->system_ = nullptr;
  world_.reset();
}

void Physics3DSystem::SetGravity(Vec3 gravity) {
  gravity_ = gravity;
  if (world_) world_->world.setGravity(ToBullet(gravity));
  // Bullet keeps gravity per body, so existing bodies need the new value as well.
  for (Body3D* b : bodies_)
    if (b && b->body_) ApplyMotionSettings(*b);
}

// Takes objects and bodies out of the world first, then frees the collider shapes that the
// compounds pointed to, and the world last. Components stay registered and marked unbuilt, so the
// next sync makes them again; velocities are saved for that.
void Physics3DSystem::ResetWorld() {
  for (Collider* c : colliders_) {
    if (!c) continue;
    RemoveObject(*c);
    c->attached_ = nullptr;
    c->part_ = false;
    c->built_ = false;
  }
  for (Body3D* b : bodies_) {
    if (!b || !b->body_) continue;
    b->velocity_ = b->velocity();
    if (world_) world_->world.removeRigidBody(b->body_.get());
    b->body_.reset();
    b->shape_.reset();
    b->parts_.clear();
    b->partsDirty_ = true;
  }
  for (Collider* c : colliders_)
    if (c) c->shape_.reset();
  // Makes every cached body lookup stale, so InPlace fails and colliders search again.
  ++bodyGeneration_;
  retired_.clear();
  contacts_->Clear();
  gravity_ = kDefaultGravity;
  world_.reset();
}

detail::World3D& Physics3DSystem::World() {
  if (!world_) world_ = std::make_unique<detail::World3D>(gravity_);
  return *world_;
}

void Physics3DSystem::SceneUnloading() {
  ResetWorld();
}

void Physics3DSystem::Register(Body3D& body) {
  bodies_.push_back(&body);
}

void Physics3DSystem::Register(Collider& collider) {
  // Each registration takes a new serial, so a collider that is detached and attached again sorts
  // after those already there.
  collider.serial_ = nextSerial_++;
  colliders_.push_back(&collider);
}

void Physics3DSystem::Unregister(Body3D& body) {
  NullOut(bodies_, &body);
  holes_ = true;
}
void Physics3DSystem::Unregister(Collider& collider) {
  NullOut(colliders_, &collider);
  holes_ = true;
}

void Physics3DSystem::RemoveObject(Collider& c) {
  if (!c.object_) return;
  // No test of the world is needed: an own object is only made together with a world, and
  // ResetWorld removes it before dropping that world.
  world_->world.removeCollisionObject(c.object_.get());
  c.object_.reset();
}

// Also lets go of the colliders that moved with the body. Marked unbuilt, they attach at the next
// sync to the next live body above, or become static.
void Physics3DSystem::ReleaseBody(Body3D& body) {
  for (Collider* c : colliders_) {
    if (!c || c->attached_ != &body) continue;
    RemoveObject(*c);
    c->attached_ = nullptr;
    c->part_ = false;
    c->built_ = false;
  }
  if (!body.body_) return;
  ++bodyGeneration_;
  // Must come before the reset, as velocity() reads from the Bullet body while it exists.
  body.velocity_ = body.velocity();
  if (world_) world_->world.removeRigidBody(body.body_.get());
  body.body_.reset();
  body.shape_.reset();
  body.parts_.clear();
  body.partsDirty_ = true;
}

void Physics3DSystem::ReleaseCollider(Collider& c) {
  contacts_->Remove(c);
  RemoveObject(c);
  Body3D* body = c.part_ ? c.attached_ : nullptr;
  // Cleared before RebuildParts, whose loop then leaves this collider out of the new compound.
  c.part_ = false;
  c.attached_ = nullptr;
  c.built_ = false;
  // The compound must let go of the shape before it is freed.
  if (body && body->body_) RebuildParts(*body);
  c.shape_.reset();
}

// Needs an existing Bullet body. It leaves the world while its shape is swapped, and
// ApplyMotionSettings puts it back. Parts are pushed in the order of the child shapes, because
// ColliderAt uses Bullet's child index to look them up.
void Physics3DSystem::RebuildParts(Body3D& body) {
  btRigidBody& rb = *body.body_;
  if (rb.getBroadphaseHandle()) world_->world.removeRigidBody(&rb);
  auto shape = std::make_unique<btCompoundShape>();
  body.parts_.clear();
  for (Collider* c : colliders_) {
    if (!c || !c->part_ || c->attached_ != &body || !c->shape_) continue;
    shape->addChildShape(ToBullet(c->sync_.placedPosition, c->sync_.placedRotation), c->shape_.get());
    body.parts_.push_back(c);
  }
  // The body switches to the new compound before the assignment below frees the old one.
  rb.setCollisionShape(shape.get());
  body.shape_ = std::move(shape);
  if (!body.parts_.empty()) {
    // Bullet has one material per body, so the first part's applies to all: parts with friction
    // 0.6 and 0.1 both act as 0.6.
    rb.setFriction(body.parts_[0]->material_.friction);
    rb.setRestitution(body.parts_[0]->material_.bounciness);
  }
  body.partsDirty_ = false;
  ApplyMotionSettings(body);
}

// Removes and adds the body again, because Bullet sorts bodies into its simulated list when they
// are added. Gravity follows both the mass, from which setGravity computes a force, and
// addRigidBody, which may set the world's own value.
void Physics3DSystem::ApplyMotionSettings(Body3D& body) {
  btRigidBody& rb = *body.body_;
  btDiscreteDynamicsWorld& world = World().world;
  if (rb.getBroadphaseHandle()) world.removeRigidBody(&rb);
  const Body3DDef& def = body.def_;
  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (def.isKinematic) {
    rb.setMassProps(0, {0, 0, 0});
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    btVector3 inertia(0, 0, 0);
    // An empty compound has no extent to compute from; its inertia stays zero, which Bullet treats
    // as impossible to turn.
    if (body.shape_->getNumChildShapes() > 0) body.shape_->calculateLocalInertia(def.mass, inertia);
    rb.setMassProps(def.mass, inertia);
  }
  // Mass 0 marks a Bullet body static; a kinematic one must stay active to meet static colliders.
  rb.setCollisionFlags(flags);
  rb.updateInertiaTensor();
  rb.setDamping(def.drag, def.angularDrag);
  rb.setAngularFactor(def.freezeRotation ? 0.f : 1.f);
  const bool gravity = def.useGravity && !def.isKinematic;
  rb.setFlags(gravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  world.addRigidBody(&rb, detail::kMovingGroup, detail::kMovingMask);
  rb.setGravity(gravity ? ToBullet(gravity_) : btVector3(0, 0, 0));
  rb.forceActivationState(DISABLE_DEACTIVATION);
}

// Caches in two stages: the bodies above are listed again when the scene structure changes, and
// the choice among them is made again when a body is made or dropped. The nearest live one with a
// Bullet body wins, so a body that is off is passed over for the next above.
Body3D* Physics3DSystem::FindBody(Collider& collider) const {
  detail::ColliderSync& sync = collider.sync_;
  const uint64_t structure = engine_.structureVersion();
  if (sync.bodiesVersion == structure && sync.bodyGeneration == bodyGeneration_) return sync.body;
  if (sync.bodiesVersion != structure) {
    sync.bodiesAbove.clear();
    for (GameObject* o = &collider.gameObject(); o; o = o->parent())
      for (auto& c : o->components())
        if (auto* b = dynamic_cast<Body3D*>(c.get())) sync.bodiesAbove.push_back(b);
    sync.bodiesVersion = structure;
  }
  sync.body = nullptr;
  for (Body3D* b : sync.bodiesAbove) {
    if (b->live_ && b->body_ && b->system_ == this) {
      sync.body = b;
      break;
    }
  }
  sync.bodyGeneration = bodyGeneration_;
  return sync.body;
}

// Makes the Bullet body on first need, or moves it when code moved the object. The comparison is
// exact because the remembered pose was read from the same transform, so any difference comes from
// outside physics.
void Physics3DSystem::SyncBody(Body3D& body) {
  Transform& t = body.transform();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  if (!body.body_) {
    body.shape_ = std::make_unique<btCompoundShape>();
    // Mass 0 is provisional: the dirty parts lead to RebuildParts, which sets the real mass and
    // adds the body to the world.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.shape_.get());
    info.m_startWorldTransform = ToBullet(position, rotation);
    body.body_ = std::make_unique<btRigidBody>(info);
    body.body_->setUserPointer(&body);
    body.body_->setUserIndex(detail::kBodyObject);
    if (!body.def_.isKinematic) {
      body.body_->setLinearVelocity(ToBullet(body.velocity_));
      body.body_->applyCentralForce(ToBullet(body.force_));
    }
    // Cleared once handed over, or a body made again later would get the same push twice.
    body.force_ = {0, 0, 0};
    body.partsDirty_ = true;
    ++bodyGeneration_;
  } else if (position != body.objectPosition_ || rotation != body.objectRotation_) {
    const btTransform pose = ToBullet(position, rotation);
    body.body_->setWorldTransform(pose);
    // A kinematic body keeps its previous pose so Bullet derives the velocity it pushes with.
    if (!body.def_.isKinematic) body.body_->setInterpolationWorldTransform(pose);
  } else {
    return;
  }
  body.objectPosition_ = position;
  body.objectRotation_ = rotation;
}

// The body's pose counts too: when a body moves and its collider stays put in the world, the
// collider's place in the body's frame has changed.
[[gnu::always_inline]] inline bool Physics3DSystem::InPlace(const Collider& c, uint64_t structure) const {
  const detail::ColliderSync& sync = c.sync_;
  if (sync.worldVersion != c.gameObject().transform().worldVersion() || !c.built_ || c.dirty_ ||
      sync.bodiesVersion != structure || sync.bodyGeneration != bodyGeneration_ || c.attached_ != sync.body)
    return false;
  const Body3D* body = sync.body;
  return !body || (sync.bodyPosition == body->objectPosition_ && sync.bodyRotation == body->objectRotation_);
}

void Physics3DSystem::SyncCollider(Collider& c) {
  Transform& t = c.transform();
  Body3D* body = FindBody(c);
  detail::ColliderSync& sync = c.sync_;
  // FindBody has just refreshed the cached versions, so this test can pass although the caller's
  // failed.
  if (InPlace(c, engine_.structureVersion())) return;  // the body it found is the one it had
  sync.worldVersion = t.worldVersion();
  if (body) {
    sync.bodyPosition = body->objectPosition_;
    sync.bodyRotation = body->objectRotation_;
  }
  // Triggers stay out of the compound because the no-response flag belongs to a whole Bullet
  // object.
  const bool asPart = body && !c.isTrigger_;
  const bool turned = sync.lineage.Read(t, engine_.structureVersion());
  // A collider of its own whose rotation and scale are those of the last sync has only moved:
  // its basis stays as it was built from that rotation.
  if (!turned && c.object_ && !asPart && !c.part_ && c.built_ && !c.dirty_ && c.attached_ == body) {
    const Vec3 position = t.TransformPoint(c.center_);
    if (position == c.sync_.placedPosition) return;
    btTransform pose = c.object_->getWorldTransform();
    pose.setOrigin(ToBullet(position));
    c.object_->setWorldTransform(pose);
    c.sync_.placedPosition = position;
    return;
  }
  const Vec3 scale = sync.lineage.scale();
  Vec3 position = t.TransformPoint(c.center_);
  Quat rotation = sync.lineage.rotation();
  if (asPart) {
    // For a unit rotation the conjugate is the inverse. With an unturned body at (2, 0, 0), a
    // centre at (2, 1, 0) becomes (0, 1, 0) in its frame.
    const Quat inverse = glm::conjugate(body->objectRotation_);
    position = inverse * (position - body->objectPosition_);
    rotation = glm::normalize(inverse * rotation);
  }
  // Scale is compared with the one the shape was built at, so slow growth adds up until it passes
  // the tolerance: 1 to 1.00005 keeps the shape, 1.01 rebuilds it.
  const bool rebuild = c.dirty_ || !c.built_ || c.attached_ != body || c.part_ != asPart ||
                       !Near(scale, c.sync_.builtScale, kScaleTolerance);
  if (rebuild) {
    // The body it leaves must rebuild its compound as well.
    if (c.part_ && c.attached_) c.attached_->partsDirty_ = true;
    RemoveObject(c);
    // The old compound may still point to this shape, so it lives on until SyncFromScene has
    // rebuilt the parts.
    if (c.shape_) retired_.push_back(std::move(c.shape_));
    // May be null for a tiny scale. The collider still counts as built and is tried again once its
    // scale changes.
    c.shape_ = c.MakeShape(scale);
    if (c.shape_) {
      btVector3 centre;
      c.shape_->getBoundingSphere(centre, c.sync_.reach);
    }
    c.attached_ = body;
    c.part_ = asPart;
    if (asPart) {
      body->partsDirty_ = true;
    } else if (c.shape_) {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(c.shape_.get());
      object->setWorldTransform(ToBullet(position, rotation));
      object->setUserPointer(&c);
      object->setUserIndex(detail::kColliderObject);
      object->setFriction(c.material_.friction);
      object->setRestitution(c.material_.bounciness);
      if (c.isTrigger_)
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      object->forceActivationState(DISABLE_DEACTIVATION);
      World().world.addCollisionObject(object.get(), body ? detail::kMovingGroup : detail::kFixedGroup,
                                       body ? detail::kMovingMask : detail::kFixedMask);
      c.object_ = std::move(object);
    }
    c.sync_.builtScale = scale;
    c.built_ = true;
    c.dirty_ = false;
  } else if (asPart) {
    // Returns without storing the pose, so drift is measured from the last placement and cannot
    // creep past the tolerance.
    if (Near(position, c.sync_.placedPosition, kPlacementTolerance) &&
        Near(rotation, c.sync_.placedRotation, kPlacementTolerance))
      return;
    // With dirty parts the compound is about to be rebuilt from the pose stored below, so updating
    // the child now would be wasted.
    if (!body->partsDirty_) {
      auto it = std::find(body->parts_.begin(), body->parts_.end(), &c);
      if (it != body->parts_.end())
        body->shape_->updateChildTransform(static_cast<int>(it - body->parts_.begin()),
                                           ToBullet(position, rotation));
    }
  } else if (c.object_ && (position != c.sync_.placedPosition || rotation != c.sync_.placedRotation)) {
    c.object_->setWorldTransform(ToBullet(position, rotation));
  }
  c.sync_.placedPosition = position;
  c.sync_.placedRotation = rotation;
}

// The order matters: compacting lets the loops below skip null tests, bodies must exist with
// current poses before colliders look for them, and compounds are rebuilt once their parts are
// placed. Only then can the retired shapes be freed.
void Physics3DSystem::SyncFromScene() {
  if (holes_) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    holes_ = false;
  }
  for (Body3D* b : bodies_)
    if (b->live_) SyncBody(*b);
  const uint64_t structure = engine_.structureVersion();
  for (Collider* c : colliders_)
    if (c->live_ && !InPlace(*c, structure)) SyncCollider(*c);
  for (Body3D* b : bodies_)
    if (b->body_ && b->partsDirty_) RebuildParts(*b);
  retired_.clear();
}

void Physics3DSystem::WriteBack() {
  for (Body3D* b : bodies_) {
    if (!b || !b->body_ || b->def_.isKinematic) continue;
    const btTransform& pose = b->body_->getWorldTransform();
    Transform& t = b->transform();
    t.SetPosition(FromBullet(pose.getOrigin()));
    t.SetRotation(FromBullet(pose.getRotation()));
    // Read back from the transform, since going through a parent can round the value; otherwise
    // SyncBody would take the difference for a move by code.
    b->objectPosition_ = t.position();
    b->objectRotation_ = t.rotation();
  }
}

void Physics3DSystem::PhysicsStep(float step) {
  if (step <= 0) return;
  SyncFromScene();
  // Still null after the sync when no live body or collider needed a world.
  if (!world_) return;  // nothing in 3D
  // No substeps: one call advances the world by exactly this step.
  world_->world.Step(step);
  WriteBack();
  // Comes last, so handlers see the poses of this step.
  contacts_->Update(world_->dispatcher);
}

}  // namespace engine
