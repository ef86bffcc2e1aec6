// 3D physics over Bullet: bodies, box and sphere colliders, collision and trigger contacts, rays.
//
// Scene units (about a metre), seconds, kilograms; y up.
// - A Body3D is moved by physics (gravity, forces, contacts) or, when kinematic, only by code.
//   The colliders on its object and on the objects below it (down to the next Body3D) move with it.
// - A collider with no Body3D on its object or above is static and follows its object wherever
//   code moves it.
// - Code may move any object: before each step (and before a ray cast) a body or collider whose
//   object's pose differs from what physics last wrote is moved to it. After the step, bodies that
//   physics moves write their pose back into their transforms.
// - Contact rules: any collider that moves with a Body3D (kinematic or not) meets every collider
//   it touches, solid or trigger, and both sides hear of it; two colliders without bodies never
//   meet, nor do colliders of one body. Only non-kinematic bodies are pushed. A collider with
//   raiseEvents off (a floor) still blocks and is hit by rays but raises no events.
// - Events go, after each step, to every enabled behaviour on the collider's object (and on the
//   body's object when that is another one): OnCollisionBegin for solid pairs, OnTriggerBegin
//   when either collider is a trigger; once per contact until the two separate or one is off.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/physics3d/detail/sync3d.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Engine;
class Body3D;
class Physics3DSystem;
namespace detail {
class Contacts3D;
class DynamicsWorld3D;
struct World3D;
}  // namespace detail

// What a behaviour learns when a collision begins.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object (name, tag)
  std::vector<Vec3> contacts;        // world contact points
};

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the hit collider's object
  Vec3 point{0, 0, 0};               // world point where the ray meets the surface
  Vec3 normal{0, 0, 0};              // surface normal there, unit length
  float distance = 0;                // from the origin, units
};

struct Body3DDef {
  bool isKinematic = false;  // true: moved only by code, never pushed
  float mass = 1;            // kg
  bool useGravity = true;
  float drag = 0;               // linear damping, 1/s, typical 0..1
  float angularDrag = 0.05f;    // 1/s
  bool freezeRotation = false;  // true: contacts never turn the body
};

class Body3D : public Component {
 public:
  explicit Body3D(Body3DDef def = {});
  ~Body3D() override;

  bool isKinematic() const { return def_.isKinematic; }
  // Switches at run time; either way the body starts from rest.
  void SetKinematic(bool kinematic);
  // Units/s (zero while kinematic).
  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  bool useGravity() const { return def_.useGravity; }
  void SetUseGravity(bool use);
  float mass() const { return def_.mass; }
  void SetMass(float kg);
  // A force in newtons acting during the next physics step; nothing on a kinematic body.
  void AddForce(Vec3 force);

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnLiveChanged(bool live) override;

 private:
  friend class Physics3DSystem;
  friend class detail::Contacts3D;
  Body3DDef def_;
  Vec3 velocity_{0, 0, 0};  // kept while there is no simulated body
  Vec3 force_{0, 0, 0};     // likewise
  Physics3DSystem* system_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> shape_;
  std::vector<Collider*> parts_;  // solid colliders, by child index of shape_
  bool live_ = false;
  bool partsDirty_ = true;
  Vec3 objectPosition_{0, 0, 0};  // object pose as last pushed or written
  Quat objectRotation_{1, 0, 0, 0};
};

struct ColliderMaterial {
  float friction = 0.6f;  // 0 slides, 1 grips
  float bounciness = 0;   // 0 stops, 1 bounces back fully
};

class Collider : public Component {
 public:
  ~Collider() override;

  // Centre in the object's local units.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center);
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  bool raiseEvents() const { return raiseEvents_; }
  void SetRaiseEvents(bool raise) { raiseEvents_ = raise; }
  const ColliderMaterial& material() const { return material_; }
  // The body it moves with, null for a static collider; known from the first step it is live.
  Body3D* attachedBody() const { return attached_; }

 protected:
  Collider(Vec3 center, bool isTrigger, bool raiseEvents, ColliderMaterial material);
  void OnAttach() override;
  void OnDetach() override;
  void OnLiveChanged(bool live) override;
  void MarkDirty() { dirty_ = true; }

 private:
  friend class Physics3DSystem;
  friend class detail::Contacts3D;
  friend class detail::DynamicsWorld3D;
  // The shape at the object's scale, centred on its origin; null when too small to exist.
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;
  Vec3 center_;
  bool isTrigger_;
  bool raiseEvents_;
  ColliderMaterial material_;
  Physics3DSystem* system_ = nullptr;
  Body3D* attached_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object: static colliders and triggers
  uint64_t serial_ = 0;                        // creation order, for repeatable event order
  detail::ColliderSync sync_;
  bool live_ = false;
  bool part_ = false;  // a child shape of its body rather than an object of its own
  bool built_ = false;
  bool dirty_ = true;
};

struct BoxColliderDef {
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};  // local units, multiplied by the object's scale
  bool isTrigger = false;
  bool raiseEvents = true;
  ColliderMaterial material{};
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(BoxColliderDef def = {});
  Vec3 size() const { return size_; }
  void SetSize(Vec3 size);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
  Vec3 size_;
};

struct SphereColliderDef {
  Vec3 center{0, 0, 0};
  float radius = 0.5f;  // local units, multiplied by the object's largest scale
  bool isTrigger = false;
  bool raiseEvents = true;
  ColliderMaterial material{};
};

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(SphereColliderDef def = {});
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
  float radius_;
};

// The 3D world of the current scene. Add it to the engine before booting the first scene:
//   engine.AddSystem(std::make_unique<Physics3DSystem>(engine));
class Physics3DSystem : public System {
 public:
  static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

  explicit Physics3DSystem(Engine& engine);
  ~Physics3DSystem() override;

  // Units/s²; back to kDefaultGravity on every scene load, so a scene builder sets its own.
  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);

  // The nearest collider along the ray within maxDistance (units), or null. The ray starts at
  // origin (world) along direction (any length but zero); colliders it starts inside are not hit.
  Collider* Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* out = nullptr,
                    bool hitTriggers = true);

  void PhysicsStep(float step) override;
  void SceneUnloading() override;

 private:
  friend class Body3D;
  friend class Collider;
  friend class detail::Contacts3D;
  void Register(Body3D& body);
  void Register(Collider& collider);
  void Unregister(Body3D& body);
  void Unregister(Collider& collider);
  // Takes the body out of the world; its colliders rebuild at the next sync.
  void ReleaseBody(Body3D& body);
  // Takes the collider out of the world and forgets its contacts.
  void ReleaseCollider(Collider& collider);
  void RemoveObject(Collider& collider);
  void RebuildParts(Body3D& body);
  void ApplyMotionSettings(Body3D& body);
  Body3D* FindBody(Collider& collider) const;
  // Whether the collider, its object and its body are as at its last sync (most stand still).
  bool InPlace(const Collider& collider, uint64_t structureVersion) const;
  void SyncFromScene();
  void SyncBody(Body3D& body);
  void SyncCollider(Collider& collider);
  void WriteBack();
  // Drops every Bullet object and the world itself; the next one is built when a body or
  // collider first needs it, so a scene without them holds no world.
  void ResetWorld();
  detail::World3D& World();

  Engine& engine_;
  Vec3 gravity_ = kDefaultGravity;
  std::unique_ptr<detail::World3D> world_;  // null until needed
  std::unique_ptr<detail::Contacts3D> contacts_;
  std::vector<Body3D*> bodies_;       // registration order; null slots compacted at sync
  std::vector<Collider*> colliders_;  // likewise
  bool holes_ = false;                // a null slot waits in either
  std::vector<std::unique_ptr<btCollisionShape>> retired_;  // replaced part shapes, until rebuilt
  uint64_t nextSerial_ = 1;
  uint64_t bodyGeneration_ = 1;  // grows when a simulated body is made or dropped
};

}  // namespace engine
