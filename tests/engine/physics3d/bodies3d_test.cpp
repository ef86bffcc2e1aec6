/*
 * Runs small 3D scenes for a set number of frames and checks how bodies move, rest and react to
 * switches made while the engine runs. Expected values come from the motion formulas: 60 frames
 * are one second, so a free fall covers half of 9.81 times the square of the time. Where a body
 * must not move at all the comparison is exact; elsewhere a tolerance covers the error of
 * stepping. The later tests turn to the clock, scene loads, the order of teardown and an engine
 * that has no physics system.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics3d_scene.h"

namespace engine {
namespace {

using testing::AddBox;
using testing::BodyOf;
using testing::BootPhysics3D;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::kFrame;
using testing::Kinematic;
using testing::LogOf;
using testing::PositionOf;
using testing::RunFrames;

// Pushes its body on every frame tick, like the jumping game once the run is over.
class Pusher : public Behaviour {
 public:
  // Called on frames where the body is kinematic too, so the test can show that the force has no
  // effect there.
  void OnTick() override { GetComponent<Body3D>()->AddForce({0, -20, 20}); }
};

TEST(Bodies3D, KinematicIgnoresForcesUntilSwitchedToPhysics) {
  Engine e;
  BootPhysics3D(e, [](Engine& en) {
    AddBox(en, "BearParent", {.position = {0, 5, 0}, .body = Kinematic()}).AddComponent<Pusher>();
  });
  RunFrames(e, 30);
  EXPECT_EQ(PositionOf(e, "BearParent"), Vec3(0, 5, 0));
  EXPECT_EQ(BodyOf(e, "BearParent").velocity(), Vec3(0));

  BodyOf(e, "BearParent").SetKinematic(false);
  RunFrames(e, 30);
  const Vec3 p = PositionOf(e, "BearParent");
  // With t = 0.5 the fall is 0.5 * 29.81 * 0.25 = 3.73, and nine tenths of it, 3.35, must be
  // reached. Taking the force of 20 as an acceleration assumes a mass of 1.
  EXPECT_LT(p.y, 5 - 0.5f * (9.81f + 20) * 0.25f * 0.9f);  // gravity and the push, half a second
  EXPECT_GT(p.z, 0.5f * 20 * 0.25f * 0.9f);

  BodyOf(e, "BearParent").SetKinematic(true);
  // Read after the switch back. The pusher keeps adding force, yet the position must stay exactly
  // here.
  const Vec3 held = PositionOf(e, "BearParent");
  RunFrames(e, 30);
  EXPECT_EQ(PositionOf(e, "BearParent"), held);
}

TEST(Bodies3D, GravityCanBeSwitchedOffPerBody) {
  Engine e;
  BootPhysics3D(e, [](Engine& en) {
    AddBox(en, "Balloon", {.position = {0, 5, 0}, .body = Body3DDef{.useGravity = false}});
    AddBox(en, "Stone", {.position = {3, 5, 0}, .body = Body3DDef{}});
  });
  BodyOf(e, "Balloon").SetVelocity({1, 0, 0});
  RunFrames(e, 60);
  EXPECT_NEAR(PositionOf(e, "Balloon").x, 1.f, 0.02f);
  EXPECT_NEAR(PositionOf(e, "Balloon").y, 5.f, 1e-4f);
  // One second of free fall is 0.5 * 9.81 = 4.9 units; the balloon above must not have dropped at
  // all in that time.
  EXPECT_NEAR(PositionOf(e, "Stone").y, 5 - 4.9f, 0.15f);
  BodyOf(e, "Balloon").SetUseGravity(true);
  RunFrames(e, 30);
  // Half a second of gravity takes it down about 1.2 units, from 5 to roughly 3.8.
  EXPECT_LT(PositionOf(e, "Balloon").y, 4.f);
}

TEST(Bodies3D, DynamicBodyKeepsChildPartsAndLandsOnThem) {
  // Two feet below a body: it comes to rest on them, not on its own origin.
  Engine e;
  BootPhysics3D(e, [](Engine& en) {
    AddBox(en, "Ground", {.size = {10, 1, 10}});
    GameObject& table = en.CreateObject("Table");
    table.transform().SetLocalPosition({0, 4, 0});
    // The table has no collider of its own. Frozen rotation keeps it level, so that both legs come
    // down on the ground.
    table.AddComponent<Body3D>(Body3DDef{.freezeRotation = true});
    AddBox(en, "LeftLeg", {.position = {-1, -1, 0}, .size = {0.2f, 1, 0.2f}, .parent = &table});
    AddBox(en, "RightLeg", {.position = {1, -1, 0}, .size = {0.2f, 1, 0.2f}, .parent = &table});
  });
  RunFrames(e, 150);
  // The ground's top is at 0.5, and 0.5 + 1.5 gives the 2.
  EXPECT_NEAR(PositionOf(e, "Table").y, 2.0f, 0.05f);  // legs end 1.5 below the origin
  EXPECT_THAT(LogOf(e, "LeftLeg").events, ElementsAre("collision:Ground"));
  EXPECT_THAT(LogOf(e, "RightLeg").events, ElementsAre("collision:Ground"));
}

// A world without simulated bodies still keeps each kinematic body's previous pose, so the first
// step that simulates one again pushes with the speed of that step, not of all those before.
TEST(Bodies3D, KinematicBodyPushesAtItsOwnSpeedOnceABodyIsSimulatedAgain) {
  Engine e;
  BootPhysics3D(e, [](Engine& en) {
    AddBox(en, "Pusher", {.body = Kinematic()}).AddComponent<testing::CodeMover>(Vec3(2, 0, 0));
  });
  // Moves the pusher four units while no body is being simulated.
  RunFrames(e, 120);
  // Already touching, so the very first simulated step pushes.
  const float front = PositionOf(e, "Pusher").x + 0.5f;
  // The two half widths add up to 1 but the centres are only 0.99 apart, so the boxes overlap by
  // 0.01 from the start.
  AddBox(e, "Crate", {.position = {front + 0.49f, 0, 0}, .body = Body3DDef{.useGravity = false}});
  RunFrames(e, 30);
  // If the four units travelled earlier counted as the motion of one step, the pusher would seem
  // to move at 240 units per second and would fling the crate away.
  EXPECT_NEAR(BodyOf(e, "Crate").velocity().x, 2.f, 0.5f);
  EXPECT_NEAR(PositionOf(e, "Crate").x - PositionOf(e, "Pusher").x, 1.f, 0.1f);
}

TEST(Bodies3D, ClockSpeedZeroMovesNothing) {
  Engine e;
  BootPhysics3D(e, [](Engine& en) { AddBox(en, "Box", {.position = {0, 5, 0}, .body = Body3DDef{}}); });
  BodyOf(e, "Box").SetVelocity({1, 2, 3});
  e.time.SetScale(0);
  RunFrames(e, 60);
  EXPECT_EQ(PositionOf(e, "Box"), Vec3(0, 5, 0));
}

TEST(Bodies3D, SpedUpStepKeepsMotionPerRealSecond) {
  for (float speed : {1.3f, 2.f}) {
    SCOPED_TRACE(speed);
    // Index 0 holds the run with the default physics step, index 1 the one with the stretched
    // step.
    Vec3 moved[2];
    for (int scaledStep = 0; scaledStep < 2; ++scaledStep) {
      Engine e;
      BootPhysics3D(e, [](Engine& en) {
        // The glider checks plain velocity and the faller acceleration; they start ten units apart
        // so that they never touch.
        AddBox(en, "Glider", {.body = Body3DDef{.useGravity = false}});
        AddBox(en, "Faller", {.position = {10, 0, 0}, .body = Body3DDef{}});
      });
      BodyOf(e, "Glider").SetVelocity({4, 0, 0});
      e.time.SetScale(speed);
      // Stretches the step by the same factor as the clock, so a frame still covers one step: at
      // speed 2 both are 1/30 of a second.
      if (scaledStep) e.time.SetPhysicsStep(1.f / 60 * speed);
      RunFrames(e, 60);
      moved[scaledStep] = {PositionOf(e, "Glider").x, PositionOf(e, "Faller").y, 0};
    }
    EXPECT_NEAR(moved[1].x, 4.f * speed, 0.01f * speed);
    EXPECT_NEAR(moved[1].x, moved[0].x, 0.01f * speed);
    // One real second is as many game seconds as the speed says, so the fall grows with its
    // square: 19.62 units at speed 2.
    const float fall = 0.5f * 9.81f * speed * speed;
    EXPECT_NEAR(moved[1].y, -fall, 0.02f * fall);
    EXPECT_NEAR(moved[1].y, moved[0].y, 0.02f * fall);
  }
}

TEST(Bodies3D, SceneLoadDropsTheWorldAndPersistentBodiesCarryOn) {
  Engine e;
  // The system is added by hand because BootPhysics3D is not used here: the test registers two
  // scenes before it boots.
  auto& physics = e.AddSystem(std::make_unique<Physics3DSystem>(e));
  e.scenes.Register(0, "A", [](Engine& en) {
    en.GetSystem<Physics3DSystem>()->SetGravity({0, 0, 0});
    GameObject& keeper = AddBox(en, "Keeper", {.body = Body3DDef{}});
    en.MarkPersistent(keeper);
    AddBox(en, "Zone", {.size = {4, 4, 4}, .trigger = true});
  });
  e.scenes.Register(1, "B", [](Engine& en) {
    AddBox(en, "Zone", {.position = {2, 0, 0}, .size = {1, 4, 4}, .trigger = true});
  });
  e.Boot(0);
  BodyOf(e, "Keeper").SetVelocity({1, 0, 0});
  RunFrames(e, 30);
  ASSERT_THAT(LogOf(e, "Keeper").events, ElementsAre("enter:Zone"));
  e.LoadSceneNow(1);
  // Scene A had set gravity to zero and scene B sets none, so the load must have put the default
  // back. It is zeroed again before the next frame, or the keeper would fall.
  EXPECT_EQ(physics.gravity(), Physics3DSystem::kDefaultGravity);
  physics.SetGravity({0, 0, 0});
  RunFrames(e, 60);
  // Half a second before the load and one second after it, at one unit per second: the velocity
  // survived the change of scene.
  EXPECT_NEAR(PositionOf(e, "Keeper").x, 1.5f, 0.05f);
  // The second enter comes from the new scene's zone. There is no exit between them, as dropping
  // the old world does not report one.
  EXPECT_THAT(LogOf(e, "Keeper").events, ElementsAre("enter:Zone", "enter:Zone"));
}

TEST(Bodies3D, TeardownInAnyComponentOrderIsSafe) {
  for (bool bodyFirst : {true, false}) {
    Engine e;
    BootPhysics3D(e, [&](Engine& en) {
      GameObject& a = en.CreateObject("A");
      // The body is added either before or after the colliders, so they get attached in both
      // orders.
      if (bodyFirst) a.AddComponent<Body3D>(Kinematic());
      a.AddComponent<BoxCollider>();
      a.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.3f, .isTrigger = true});
      if (!bodyFirst) a.AddComponent<Body3D>(Kinematic());
      // The child's collider belongs to A's body as well, so switching that body off also affects
      // a collider on another object.
      AddBox(en, "Child", {.position = {0.5f, 0, 0}, .parent = &a});
      AddBox(en, "Zone", {.size = {3, 3, 3}, .trigger = true});
    });
    RunFrames(e, 3);
    e.Find("A")->GetComponent<Body3D>()->SetEnabled(false);  // its colliders turn static
    RunFrames(e, 2);
    // Removes one collider and leaves the sphere and the child in place; the engine's destructor
    // then takes down the rest. There is nothing to compare, as the test passes by getting
    // through.
    e.Destroy(*e.Find("A")->GetComponent<BoxCollider>());
    RunFrames(e, 2);
  }
}

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(Bodies3DDeathTest, ABodyOrColliderWithoutThePhysicsSystemIsAnError) {
  // Each part alone on an engine that has no 3D physics system.
  auto attach = [](bool body, std::vector<std::string>* errors) {
    Engine e;
    e.trace.AddListener([errors](const nlohmann::json& j) {
      // The pointer is null in the build where the process is expected to die, so the listener has
      // to check it.
      if (errors && j["ev"] == "log" && j["level"] == "error") errors->push_back(j["text"]);
    });
    e.scenes.Register(0, "Test", [body](Engine& en) {
      GameObject& o = en.CreateObject("Part");
      if (body)
        o.AddComponent<Body3D>();
      else
        o.AddComponent<BoxCollider>();
    });
    e.Boot(0);
  };
  for (bool body : {true, false}) {
#ifdef NDEBUG
    std::vector<std::string> errors;
    attach(body, &errors);
    // An assertion, because the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr(body ? "Body3D needs" : "Collider needs"));
#else
    // The statement runs in a child process, so a vector filled there would never reach this one;
    // the message is matched against what the child writes to stderr.
    EXPECT_DEATH(attach(body, nullptr), "Physics3DSystem");
#endif
  }
}

}  // namespace
}  // namespace engine
