/*
 * Runs small scenes of boxes through the 3D physics world and checks which contact events each
 * side records. The build callback places the boxes, CodeMover shifts some of them on every tick,
 * and RunFrames steps the engine by 1/60 s at a time, so speed and frame count fix where a box
 * stands at each check: 60 frames at 10 units/s cover 10 units. ElementsAre compares the whole log
 * in order, so a repeated or extra event fails as surely as a missing one. A pair is expected to
 * report only when at least one side belongs to a body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics3d_scene.h"

namespace engine {
namespace {

using testing::AddBox;
using testing::BodyOf;
using testing::BootPhysics3D;
using testing::CodeMover;
using testing::ContactLog;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Kinematic;
using testing::LogOf;
using testing::PositionOf;
using testing::RunFrames;

TEST(Contacts3D, FallingBoxHitsStaticBoxOnceWithContactPoint) {
  Engine e;
  BootPhysics3D(e, [](Engine& en) {
    AddBox(en, "Ground", {.size = {10, 1, 10}});  // top at y = 0.5
    // The unit box starts with its underside at y = 2.5, so it drops 2 units onto the ground. The
    // x offset of 0.2 lets the contact check tell the box's footprint from the ground's centre.
    AddBox(en, "Box", {.position = {0.2f, 3, 0}, .body = Body3DDef{}}).SetTag("Player");
  });
  RunFrames(e, 120);
  // The box goes on resting on the ground for the remaining frames, and that lasting contact must
  // not add a second event.
  EXPECT_THAT(LogOf(e, "Box").events, ElementsAre("collision:Ground"));
  EXPECT_THAT(LogOf(e, "Ground").events, ElementsAre("collision:Box"));
  // Fatal on failure, because the next line indexes the first collision.
  ASSERT_EQ(LogOf(e, "Ground").collisions.size(), 1u);
  const Collision& hit = LogOf(e, "Ground").collisions[0];
  EXPECT_EQ(hit.gameObject->tag(), "Player");
  ASSERT_FALSE(hit.contacts.empty());
  for (Vec3 p : hit.contacts) {
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    // Half the box's width is 0.5, and the other 0.05 is tolerance.
    EXPECT_LE(std::abs(p.x - 0.2f), 0.55f);
  }
  // At rest the centre sits half a box above the ground's top: 0.5 + 0.5 = 1.0.
  EXPECT_NEAR(PositionOf(e, "Box").y, 1.0f, 0.05f);
}

// The lane game: a kinematic bear slides along a floor that raises nothing, past a scoring
// trigger and into a cube.
struct SlideCase {
  // Shown by SCOPED_TRACE, so a failure tells which way of moving broke.
  const char* name;
  bool throughParent;  // moved by a moving frame rather than directly
};

TEST(Contacts3D, KinematicBodyMovedByCodeMeetsCubeAndTrigger) {
  for (SlideCase c : {SlideCase{"moved directly", false}, SlideCase{"carried by its parent", true}}) {
    SCOPED_TRACE(c.name);
    Engine e;
    BootPhysics3D(e, [&](Engine& en) {
      // The floor's top is at y = 0, exactly where the bear's underside is (0.4 - 0.4), so the two
      // touch all the way and only raiseEvents = false keeps the logs free of it.
      AddBox(en, "Floor", {.position = {0, -0.5f, 10}, .size = {4, 1, 40}, .raiseEvents = false});
      AddBox(en, "Score", {.position = {0, 0.5f, 4}, .size = {1, 1, 0.5f}, .trigger = true});
      AddBox(en, "Cube", {.position = {0, 0.5f, 8}}).SetTag("Obstacle");
      // The frame stays at the origin while the scene is built, so the bear's local position is
      // also its world position and both cases start alike.
      GameObject* frame = c.throughParent ? &en.CreateObject("Frame") : nullptr;
      GameObject& bear = AddBox(
          en, "Bear",
          {.position = {0, 0.4f, 0}, .size = {0.8f, 0.8f, 0.8f}, .body = Kinematic(), .parent = frame});
      (frame ? *frame : bear).AddComponent<CodeMover>(Vec3(0, 0, 10));
    });
    RunFrames(e, 60);
    // The order follows from the path: the bear's front face starts at z = 0.4, reaches the
    // trigger at 3.75 and then the cube at 7.5.
    EXPECT_THAT(LogOf(e, "Bear").events, ElementsAre("enter:Score", "collision:Cube"));
    EXPECT_THAT(LogOf(e, "Cube").events, ElementsAre("collision:Bear"));
    EXPECT_THAT(LogOf(e, "Score").events, ElementsAre("enter:Bear"));
    EXPECT_THAT(LogOf(e, "Floor").events, IsEmpty());
    ASSERT_EQ(LogOf(e, "Bear").collisions.size(), 1u);
    const Collision& hit = LogOf(e, "Bear").collisions[0];
    EXPECT_EQ(hit.gameObject->tag(), "Obstacle");
    ASSERT_FALSE(hit.contacts.empty());
    // The cube's near face is at 8 - 0.5 = 7.5. The bear advances about 0.17 a frame, so the
    // contact may be found slightly inside the cube.
    EXPECT_NEAR(hit.contacts[0].z, 7.5f, 0.3f);
    // Nothing pushes a kinematic body.
    EXPECT_NEAR(PositionOf(e, "Bear").z, 10.f, 0.2f);
    // The cube has no body, so the bear passing through must leave it in place.
    EXPECT_NEAR(PositionOf(e, "Cube").z, 8.f, 1e-5f);
  }
}

// The stream game: stones that code moves (no body) drift onto a bear that stands still.
TEST(Contacts3D, StaticColliderMovedByCodeMeetsABodyStandingStill) {
  for (SlideCase c : {SlideCase{"moved directly", false}, SlideCase{"carried by its parent", true}}) {
    SCOPED_TRACE(c.name);
    Engine e;
    BootPhysics3D(e, [&](Engine& en) {
      AddBox(en, "Bear", {.body = Kinematic()});
      // The stone crosses this trigger on its way to the bear, which makes the empty Gate log
      // below meaningful.
      AddBox(en, "Gate", {.position = {0, 0, 8}, .size = {3, 3, 0.5f}, .trigger = true});
      GameObject* frame = c.throughParent ? &en.CreateObject("Frame") : nullptr;
      GameObject& stone = AddBox(en, "Stone", {.position = {0, 0, 20}, .parent = frame});
      (frame ? *frame : stone).AddComponent<CodeMover>(Vec3(0, 0, -10));
      // Far off and never near the bear: moves with the rest, meets nothing.
      AddBox(en, "Drifter", {.position = {50, 0, 20}, .parent = frame})
          .AddComponent<CodeMover>(Vec3(0, 0, -10));
    });
    // The faces close at 10 units/s from 19 units apart: they touch after 114 frames.
    RunFrames(e, 110);
    // After 110 frames the stone has moved 18.33 units, leaving a gap of about 0.67 to the bear.
    EXPECT_THAT(LogOf(e, "Bear").events, IsEmpty());
    // Eight more frames carry the stone past the touch at frame 114 and about 0.67 into the bear.
    RunFrames(e, 8);
    EXPECT_THAT(LogOf(e, "Bear").events, ElementsAre("collision:Stone"));
    EXPECT_THAT(LogOf(e, "Stone").events, ElementsAre("collision:Bear"));
    // Under the frame the drifter gets both the frame's motion and its own, but its x stays 50
    // either way.
    EXPECT_THAT(LogOf(e, "Drifter").events, IsEmpty());
    EXPECT_THAT(LogOf(e, "Gate").events, IsEmpty());  // two colliders without bodies
  }
}

// Cracks the cube it hits the way the lane game does: switches its collider off.
class CubeCracker : public Behaviour {
 public:
  // Count callbacks, so that a contact raised again after the switch-off shows up as a number
  // above 1.
  int hits = 0, scores = 0;
  void OnCollisionBegin(const Collision& c) override {
    ++hits;
    // The object hit must carry a BoxCollider, since the result is used unchecked; AddBox gives
    // one to every box here.
    c.gameObject->GetComponent<BoxCollider>()->SetEnabled(false);
  }
  void OnTriggerBegin(Collider& other) override {
    ++scores;
    other.gameObject().GetComponent<BoxCollider>()->SetEnabled(false);
  }
};

TEST(Contacts3D, SwitchedOffColliderRaisesNothingMoreUntilOnAgain) {
  Engine e;
  BootPhysics3D(e, [](Engine& en) {
    // Two units deep, so at 4 units/s the bear spends many frames inside, each a chance for a
    // wrong repeat.
    AddBox(en, "Score", {.position = {0, 0, 2}, .size = {1, 1, 2}, .trigger = true});
    AddBox(en, "Cube", {.position = {0, 0, 6}, .size = {1, 1, 2}});
    GameObject& bear = AddBox(en, "Bear", {.size = {0.5f, 0.5f, 0.5f}, .body = Kinematic()});
    bear.AddComponent<CodeMover>(Vec3(0, 0, 4));
    bear.AddComponent<CubeCracker>();
  });
  RunFrames(e, 120);
  auto* cracker = e.Find("Bear")->GetComponent<CubeCracker>();
  EXPECT_EQ(cracker->scores, 1);
  EXPECT_EQ(cracker->hits, 1);
  // Back at the trigger and switched on again: it scores again.
  e.Find("Bear")->transform().SetPosition({0, 0, 2});
  // The bear now stands at the trigger's centre, so switching the collider on is enough to make
  // them overlap.
  e.Find("Score")->GetComponent<BoxCollider>()->SetEnabled(true);
  // With the mover off the bear stays inside instead of drifting on while the frames run.
  e.Find("Bear")->GetComponent<CodeMover>()->SetEnabled(false);
  RunFrames(e, 2);
  EXPECT_EQ(cracker->scores, 2);
}

TEST(Contacts3D, ChildCollidersReportToTheirObjectAndTheBodyObject) {
  Engine e;
  BootPhysics3D(e, [](Engine& en) {
    // Spans y from -1 to 1, and the child box spans 0.5 to 1.5, so they overlap once the parent
    // has brought it close enough in x.
    AddBox(en, "Zone", {.position = {0, 0, 0}, .size = {2, 2, 2}, .trigger = true});
    GameObject& parent = en.CreateObject("BearParent");
    parent.transform().SetLocalPosition({-5, 0, 0});
    parent.AddComponent<Body3D>(Kinematic());
    // The parent is not made by AddBox, so it needs its own log to show that the body's object is
    // told too.
    parent.AddComponent<ContactLog>();
    parent.AddComponent<CodeMover>(Vec3(5, 0, 0));
    AddBox(en, "Bear", {.position = {0, 1, 0}, .parent = &parent}).SetTag("Player");
  });
  RunFrames(e, 60);
  EXPECT_THAT(LogOf(e, "Bear").events, ElementsAre("enter:Zone"));
  EXPECT_THAT(LogOf(e, "BearParent").events, ElementsAre("enter:Zone"));
  // The zone is given the collider's own object, Bear, and not BearParent, which owns the body.
  EXPECT_THAT(LogOf(e, "Zone").events, ElementsAre("enter:Bear"));
}

TEST(Contacts3D, CollidersWithoutBodiesNeverMeet) {
  Engine e;
  BootPhysics3D(e, [](Engine& en) {
    AddBox(en, "Zone", {.size = {2, 2, 2}, .trigger = true});
    // Travels from x = -3 to 3 in the 120 frames, straight through the zone, so the silence is not
    // for want of overlap.
    AddBox(en, "Wall", {.position = {-3, 0, 0}}).AddComponent<CodeMover>(Vec3(3, 0, 0));
  });
  RunFrames(e, 120);
  EXPECT_THAT(LogOf(e, "Zone").events, IsEmpty());
  EXPECT_THAT(LogOf(e, "Wall").events, IsEmpty());
}

}  // namespace
}  // namespace engine
