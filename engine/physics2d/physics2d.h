// 2D physics over Box2D: bodies, box and circle colliders, collision and trigger contacts.
//
// The world is the x-y plane of the scene, in scene units (about a metre) and seconds.
// - A Body2D makes its object a simulated body; the colliders on that object and on the objects
//   below it (down to the next Body2D) move with it.
// - A collider with no Body2D on its object or above acts as a static collider that follows its
//   object wherever code moves it.
// - Code may move any object: before each step a body whose object's pose differs from what
//   physics last wrote is teleported to it. After the step, bodies that physics moved (dynamic,
//   or kinematic with a velocity) write x, y and their turn about z back; z is kept.
// - Contact rules: solid colliders collide (and raise OnCollisionBegin2D) when one side is a
//   dynamic body. A trigger meets anything that overlaps it as long as one of the two colliders
//   moves with a Body2D of any type; two colliders without bodies never meet. Colliders of one
//   body never meet each other.
// - Events go, after each step, to every enabled behaviour on the collider's object (and on the
//   body's object when that is another one). A trigger contact ends when the two separate, or
//   when either collider is switched off, deactivated or destroyed (delivered at once).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/physics2d/detail/sync2d.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Engine;
class GameObject;
class Body2D;
class Physics2DSystem;
namespace detail {
class Contacts2D;
}

// What a behaviour learns when a collision begins.
struct Collision2D {
  Collider2D* collider = nullptr;    // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object (name, tag)
  std::vector<Vec2> contacts;        // world contact points (1 or 2)
  Vec2 relativeVelocity{0, 0};       // the other's velocity minus this one's, units/s
};

enum class BodyType2D {
  Dynamic,    // moved by gravity, velocity and contacts
  Static,     // fixed (code may still move its object)
  Kinematic,  // moved by its velocity only, pushes dynamic bodies
};

struct Body2DDef {
  BodyType2D type = BodyType2D::Dynamic;
  float gravityScale = 1;        // multiplies the world's gravity; 0 floats
  float mass = 0;                // kg; 0 = from collider areas at their density (typical 1)
  bool freezeRotation = false;   // true: contacts never turn the body
  float linearDamping = 0;       // 1/s, typical 0..1
  float angularDamping = 0.05f;  // 1/s
};

class Body2D : public Component {
 public:
  using KindOf = Body2D;
  static constexpr Kind kKind = kBody2DKind;
  explicit Body2D(Body2DDef def = {});
  ~Body2D() override;

  BodyType2D type() const { return def_.type; }
  // Switches at run time; becoming static stops the body.
  void SetType(BodyType2D type);
  bool isDynamic() const { return def_.type == BodyType2D::Dynamic; }

  // Linear velocity in units/s (zero for a static body).
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Turn rate about z in degrees/s, counter-clockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return def_.gravityScale; }
  void SetGravityScale(float scale);
  // Mass in kg (the automatic one while no mass is set).
  float mass() const;
  void SetMass(float kg);
  bool freezeRotation() const { return def_.freezeRotation; }
  void SetFreezeRotation(bool freeze);

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnLiveChanged(bool live) override;

 private:
  friend class Physics2DSystem;
  Body2DDef def_;
  Vec2 velocity_{0, 0};        // kept while there is no simulated body
  float angularVelocity_ = 0;  // degrees/s, likewise
  Physics2DSystem* system_ = nullptr;
  b2Body* body_ = nullptr;
  bool live_ = false, massDirty_ = true;
  detail::BodySync2D sync_;
};

// Base of the 2D colliders: an offset in the object's local units, solid or trigger.
struct Collider2DMaterial {
  float friction = 0.4f;  // 0 slides, 1 grips
  float bounciness = 0;   // 0 stops, 1 bounces back fully
  float density = 1;      // kg per square unit
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  const Collider2DMaterial& material() const { return material_; }
  // The body it moves with (own object or the nearest above), null for a static collider.
  // Known from the first step after the collider went live.
  Body2D* attachedBody() const { return attached_; }

 protected:
  Collider2D(Vec2 offset, bool isTrigger, Collider2DMaterial material);
  void OnAttach() override;
  void OnDetach() override;
  void OnLiveChanged(bool live) override;
  // Shape data changed: rebuilt before the next step.
  void MarkDirty();

 private:
  friend class Physics2DSystem;
  friend class detail::Contacts2D;
  // Adds the scaled shape to body at placement (x, y, angle in its frame); null if too small.
  virtual b2Fixture* CreateFixture(b2Body& body, Vec3 placement, Vec2 scale) = 0;
  Vec2 offset_;
  bool isTrigger_;
  Collider2DMaterial material_;
  Physics2DSystem* system_ = nullptr;
  Body2D* attached_ = nullptr;  // body of the fixture, or null for the own static body
  b2Body* ownBody_ = nullptr;   // static body of a collider with no Body2D
  b2Fixture* fixture_ = nullptr;
  uint64_t serial_ = 0;  // creation order, for repeatable event order
  bool live_ = false, built_ = false, dirty_ = true;
  detail::ColliderSync2D sync_;
};

struct BoxCollider2DDef {
  Vec2 size{1, 1};    // local units, multiplied by the object's scale
  Vec2 offset{0, 0};  // centre in the object's local units
  bool isTrigger = false;
  Collider2DMaterial material{};
};

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(BoxCollider2DDef def = {});
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 private:
  b2Fixture* CreateFixture(b2Body& body, Vec3 placement, Vec2 scale) override;
  Vec2 size_;
};

struct CircleCollider2DDef {
  float radius = 0.5f;  // local units, multiplied by the larger of the object's x and y scale
  Vec2 offset{0, 0};
  bool isTrigger = false;
  Collider2DMaterial material{};
};

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(CircleCollider2DDef def = {});
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  b2Fixture* CreateFixture(b2Body& body, Vec3 placement, Vec2 scale) override;
  float radius_;
};

// The 2D world of the current scene. Add it to the engine before booting the first scene:
//   engine.AddSystem(std::make_unique<Physics2DSystem>(engine));
class Physics2DSystem : public System {
 public:
  static constexpr Vec2 kDefaultGravity{0, -9.81f};

  explicit Physics2DSystem(Engine& engine);
  ~Physics2DSystem() override;

  // Units/s²; back to kDefaultGravity on every scene load, so a scene builder sets its own.
  Vec2 gravity() const { return gravity_; }
  void SetGravity(Vec2 gravity);
  // Solver iterations per step (Box2D's usual 8 and 3).
  int velocityIterations = 8;
  int positionIterations = 3;
  // False syncs every pose and collider afresh each step: the plain path the cached one matches.
  bool cacheSyncs = true;

  void PhysicsStep(float step) override;
  void SceneUnloading() override;

 private:
  friend class Body2D;
  friend class Collider2D;
  friend class detail::Contacts2D;
  void Register(Body2D& body);
  void Register(Collider2D& collider);
  void Unregister(Body2D& body);
  void Unregister(Collider2D& collider);
  // Removes the simulated body and frees its colliders' fixtures (they rebuild at the next sync).
  void ReleaseBody(Body2D& body);
  // Removes the fixture and ends the collider's contacts (events only when notify is set).
  void ReleaseCollider(Collider2D& collider, bool notify);
  void ApplyBodySettings(Body2D& body);
  // Pushes object poses and collider changes into the world.
  void SyncFromScene();
  void SyncBody(Body2D& body);
  // The nearest live body on the collider's object or above it.
  Body2D* FindBody(Collider2D& collider) const;
  void BodyChanged() { ++bodyGeneration_; }  // a body came, went, or gained or lost its b2Body
  // The collider's object, its body and its shape are as its last sync left them, at the body
  // generation given.
  static bool Steady(const Collider2D& collider, uint64_t generation);
  void SyncCollider(Collider2D& collider);
  void WriteBack();
  void ResetWorld();

  Engine& engine_;
  Vec2 gravity_ = kDefaultGravity;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<detail::Contacts2D> contacts_;
  std::vector<Body2D*> bodies_;         // registration order; null slots compacted at sync
  std::vector<Collider2D*> colliders_;  // likewise
  std::vector<Collider2D*> withBody_;   // live colliders with a fixture on a Body2D, at the last sync
  bool holes_ = false;                  // null slots to compact
  uint64_t nextSerial_ = 1;
  uint64_t bodyGeneration_ = 1;
  uint64_t structureVersion_ = 0;  // the engine's, as last seen: a change is a new generation
};

}  // namespace engine
