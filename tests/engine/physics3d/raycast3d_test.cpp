#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "physics3d_scene.h"

namespace engine {
namespace {

using testing::AddBox;
using testing::BootPhysics3D;
using testing::Kinematic;
using testing::RunFrames;

// Platforms at y = 0 ("Near", tagged) and y = -5 ("Far") under a ray origin at y = 10, plus
// a trigger zone between them and a switched-off box above everything.
void BuildStack(Engine& en) {
  AddBox(en, "Near", {.position = {0, 0, 0}, .size = {2, 1, 2}}).SetTag("Obstacle");
  AddBox(en, "Far", {.position = {0, -5, 0}, .size = {20, 1, 20}});
  AddBox(en, "Zone", {.position = {5, -2, 0}, .size = {2, 1, 2}, .trigger = true});
  AddBox(en, "Off", {.position = {0, 8, 0}}).GetComponent<BoxCollider>()->SetEnabled(false);
}

struct RayCase {
  const char* name;
  Vec3 origin, direction;
  float maxDistance;
  bool hitTriggers;
  const char* expected;  // null: a miss
  float distance;
};

TEST(Raycast3D, HitsTheNearestColliderOrNothing) {
  const RayCase cases[] = {
      {"nearest of two", {0, 10, 0}, {0, -1, 0}, 100, true, "Near", 9.5f},
      {"direction need not be unit", {0, 10, 0}, {0, -7, 0}, 100, true, "Near", 9.5f},
      {"past the small one", {3, 10, 0}, {0, -1, 0}, 100, true, "Far", 14.5f},
      {"too short", {0, 10, 0}, {0, -1, 0}, 9, true, nullptr, 0},
      {"nothing there", {0, 10, 0}, {0, 1, 0}, 100, true, nullptr, 0},
      {"starts inside a box", {0, 0, 0}, {0, -1, 0}, 100, true, "Far", 4.5f},
      {"trigger by default", {5, 10, 0}, {0, -1, 0}, 100, true, "Zone", 11.5f},
      {"triggers skipped", {5, 10, 0}, {0, -1, 0}, 100, false, "Far", 14.5f},
      {"sideways", {-10, 0, 0}, {1, 0, 0}, 100, true, "Near", 9.f},
  };
  Engine e;
  Physics3DSystem& physics = BootPhysics3D(e, BuildStack);
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    Collider* found = physics.Raycast(c.origin, c.direction, c.maxDistance, &hit, c.hitTriggers);
    if (!c.expected) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(hit.collider, found);
    EXPECT_EQ(hit.gameObject->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    const Vec3 dir = glm::normalize(c.direction);
    EXPECT_NEAR(glm::distance(hit.point, c.origin + dir * c.distance), 0, 1e-3f);
    EXPECT_NEAR(glm::dot(hit.normal, -dir), 1.f, 1e-4f);
  }
  RaycastHit hit;
  physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, &hit);
  EXPECT_EQ(hit.gameObject->tag(), "Obstacle");
}

TEST(Raycast3D, SeesWhatCodeMovedSinceTheLastStep) {
  Engine e;
  Physics3DSystem& physics = BootPhysics3D(e, BuildStack);
  RunFrames(e, 1);
  e.Find("Near")->transform().SetPosition({30, 0, 0});
  EXPECT_EQ(physics.Raycast({0, 10, 0}, {0, -1, 0}, 100)->gameObject().name(), "Far");
  EXPECT_EQ(physics.Raycast({30, 10, 0}, {0, -1, 0}, 100)->gameObject().name(), "Near");
  e.Find("Off")->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(physics.Raycast({0, 10, 0}, {0, -1, 0}, 100)->gameObject().name(), "Off");
  // Moved again and left alone for a few steps: found at its new place, not at the old one.
  e.Find("Off")->GetComponent<BoxCollider>()->SetEnabled(false);
  e.Find("Near")->transform().SetPosition({-30, 0, 0});
  RunFrames(e, 3);
  EXPECT_EQ(physics.Raycast({30, 10, 0}, {0, -1, 0}, 100), nullptr);
  EXPECT_EQ(physics.Raycast({-30, 10, 0}, {0, -1, 0}, 100)->gameObject().name(), "Near");
}

TEST(Raycast3D, FindsScaledCollidersAndPartsOfBodies) {
  // A kinematic parent carrying a child collider that bobs up and down under it, as the bouncing
  // bear's art does.
  Engine e;
  Physics3DSystem& physics = BootPhysics3D(e, [](Engine& en) {
    AddBox(en, "Wide", {.position = {0, -5, 0}}).transform().SetLocalScale({10, 1, 10});
    GameObject& parent = en.CreateObject("BearParent");
    parent.AddComponent<Body3D>(Kinematic());
    AddBox(en, "Art", {.position = {0, 2, 0}, .parent = &parent}).SetTag("Player");
  });
  RunFrames(e, 1);
  RaycastHit hit;
  ASSERT_NE(physics.Raycast({4, 10, 0}, {0, -1, 0}, 100, &hit), nullptr);
  EXPECT_EQ(hit.gameObject->name(), "Wide");
  ASSERT_NE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, &hit), nullptr);
  EXPECT_EQ(hit.gameObject->tag(), "Player");
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  e.Find("Art")->transform().SetLocalPosition({0, 4, 0});
  ASSERT_NE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, &hit), nullptr);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
}

// A box under a plain "Holder" at the origin and a kinematic "Carrier" off to the side; each
// case changes something above the box after a step, and the next query and step must see it.
TEST(Raycast3D, CollidersFollowChangesAboveThemAfterAStep) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> change;
    float distance;          // of the box from a ray down from y = 10
    const char* bodyObject;  // whose body the box moves with, null for none
  };
  const Case cases[] = {
      {"nothing changed", [](Engine&) {}, 9.5f, nullptr},
      {"holder moved",
       [](Engine& en) {
         en.Find("Holder")->transform().SetPosition({0, 3, 0});
       },
       6.5f, nullptr},
      {"holder scaled",
       [](Engine& en) {
         en.Find("Holder")->transform().SetLocalScale({1, 4, 1});
       },
       8.f, nullptr},
      {"long box stood up by the holder",
       [](Engine& en) {
         en.Find("Box")->GetComponent<BoxCollider>()->SetSize({4, 1, 1});
         RunFrames(en, 1);
         en.Find("Holder")->transform().SetLocalEulerAngles({0, 0, 90});
       },
       8.f, nullptr},
      {"body added to the holder", [](Engine& en) { en.Find("Holder")->AddComponent<Body3D>(Kinematic()); },
       9.5f, "Holder"},
      {"moved under the carrier", [](Engine& en) { en.Find("Box")->SetParent(en.Find("Carrier")); }, 9.5f,
       "Carrier"},
      {"carrier body removed",
       [](Engine& en) {
         en.Find("Box")->SetParent(en.Find("Carrier"));
         RunFrames(en, 1);
         en.Destroy(*en.Find("Carrier")->GetComponent<Body3D>());
         RunFrames(en, 1);
       },
       9.5f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Physics3DSystem& physics = BootPhysics3D(e, [](Engine& en) {
      GameObject& holder = en.CreateObject("Holder");
      AddBox(en, "Box", {.parent = &holder});
      en.CreateObject("Carrier").AddComponent<Body3D>(Kinematic());
    });
    RunFrames(e, 2);
    c.change(e);
    RaycastHit hit;
    ASSERT_NE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, &hit), nullptr);
    EXPECT_EQ(hit.gameObject->name(), "Box");
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    RunFrames(e, 1);
    Body3D* body = e.Find("Box")->GetComponent<BoxCollider>()->attachedBody();
    if (c.bodyObject)
      EXPECT_EQ(body, e.Find(c.bodyObject)->GetComponent<Body3D>());
    else
      EXPECT_EQ(body, nullptr);
  }
}

}  // namespace
}  // namespace engine
