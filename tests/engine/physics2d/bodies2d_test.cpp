/*
 * Checks how 2D bodies move, switch type, follow their parents and survive scene loads when the
 * engine steps the physics. A test builds a small scene of boxes, sets velocities or types between
 * frames, runs frames of 1/60 s and compares transforms, velocities or logged contacts with values
 * worked out by hand. The last test steps a bare Box2D world without the engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "physics2d_scene.h"

namespace engine {
namespace {

using testing::AddBox;
using testing::BodyOf;
using testing::BootPhysics2D;
using testing::CodeMover;
using ::testing::ElementsAre;
using testing::Floating;
using ::testing::IsEmpty;
using testing::kFrame;
using testing::LogOf;
using testing::RunFrames;

float Y(Engine& e, const char* name) {
  return e.Find(name)->transform().position().y;
}

TEST(Bodies2D, StaticAndDynamicSwitchAtRunTime) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) {
    AddBox(en, "Bear", {0, 10}, {1, 1}, Body2DDef{.type = BodyType2D::Static});
  });
  Body2D& bear = BodyOf(e, "Bear");
  RunFrames(e, 30);
  EXPECT_FLOAT_EQ(Y(e, "Bear"), 10.f);

  bear.SetType(BodyType2D::Dynamic);
  RunFrames(e, 30);
  // Half a second at 9.81 gives a speed of about 4.9 downwards.
  EXPECT_LT(bear.velocity().y, -4.f);
  EXPECT_LT(Y(e, "Bear"), 9.f);  // about 1.2 in half a second

  bear.SetType(BodyType2D::Static);
  const float held = Y(e, "Bear");
  RunFrames(e, 30);
  EXPECT_EQ(bear.velocity(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(Y(e, "Bear"), held);

  // Dynamic again: it falls from rest, with the velocity that code gives it.
  bear.SetType(BodyType2D::Dynamic);
  bear.SetVelocity({0, 5});
  // One frame is enough to tell: starting at 5 upwards, the box rises by about 0.08.
  e.RunFrame(kFrame);
  EXPECT_GT(Y(e, "Bear"), held);
}

TEST(Bodies2D, MassSurvivesTypeSwitches) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) {
    AddBox(en, "Box", {0, 0}, {2, 1}, Body2DDef{.type = BodyType2D::Static});
  });
  Body2D& box = BodyOf(e, "Box");
  e.RunFrame(kFrame);
  box.SetType(BodyType2D::Dynamic);
  EXPECT_NEAR(box.mass(), 2.f, 1e-4f);  // area 2 at density 1
  // Box2D works the mass out again from the fixtures when a body changes type, which would bring
  // back 2. The mass set here has to be restored after each switch.
  box.SetMass(5);
  box.SetType(BodyType2D::Static);
  box.SetType(BodyType2D::Dynamic);
  RunFrames(e, 2);
  EXPECT_NEAR(box.mass(), 5.f, 1e-4f);
}

TEST(Bodies2D, BodyUnderMovingParentFollowsAndKeepsItsOwnMotion) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) {
    GameObject& follower = en.CreateObject("Follower");
    follower.AddComponent<CodeMover>(Vec3(3, 0, 0));
    GameObject& bear = AddBox(en, "Bear", {0, 0}, {1, 1}, Floating(), false, &follower);
    // Depth has no counterpart in the 2D simulation, so the check on z shows that writing
    // positions back leaves it alone.
    bear.transform().SetLocalPosition({0, 0, 5});
  });
  BodyOf(e, "Bear").SetVelocity({0, 2});
  RunFrames(e, 60);
  const Vec3 p = e.Find("Bear")->transform().position();
  // The parent carries the box 3 along x in one second, while its own velocity takes it 2 along y.
  // The tolerance is a little more than one frame of the parent's motion, 3 / 60 = 0.05.
  EXPECT_NEAR(p.x, 3.f, 0.06f);
  EXPECT_NEAR(p.y, 2.f, 0.06f);
  EXPECT_FLOAT_EQ(p.z, 5.f);
  // The parent's motion must not leak into the body's own velocity.
  EXPECT_NEAR(BodyOf(e, "Bear").velocity().y, 2.f, 1e-4f);
}

TEST(Bodies2D, RotationIsWrittenBackOnlyWhenPhysicsTurnsTheBody) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) {
    AddBox(en, "Frozen", {0, 0}, {1, 1}, Body2DDef{.gravityScale = 0, .freezeRotation = true})
        .transform()
        .SetLocalEulerAngles({10, 0, 4});
    AddBox(en, "Spinner", {5, 0}, {1, 1}, Body2DDef{.gravityScale = 0, .angularDamping = 0});
  });
  const Quat authored = e.Find("Frozen")->transform().rotation();
  BodyOf(e, "Spinner").SetAngularVelocity(90);
  RunFrames(e, 60);
  const Quat frozen = e.Find("Frozen")->transform().rotation();
  EXPECT_EQ(frozen, authored);  // untouched, the tilt about x included
  EXPECT_NEAR(e.Find("Spinner")->transform().eulerAngles().z, 90.f, 1.f);
}

TEST(Bodies2D, KinematicBodyIgnoresGravityAndPushesDynamicOnes) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) {
    AddBox(en, "Pusher", {-2, 0}, {1, 1}, Body2DDef{.type = BodyType2D::Kinematic});
    AddBox(en, "Crate", {0, 0}, {1, 1}, Floating());
  });
  BodyOf(e, "Pusher").SetVelocity({3, 0});
  RunFrames(e, 60);
  EXPECT_NEAR(Y(e, "Pusher"), 0.f, 1e-5f);
  EXPECT_NEAR(e.Find("Pusher")->transform().position().x, 1.f, 0.02f);
  // The pusher goes from -2 to 1 in one second. With unit boxes the centres stay one apart, so the
  // crate ends up near 2 or beyond.
  EXPECT_GT(e.Find("Crate")->transform().position().x, 1.9f);
  // Exactly one entry: a lasting contact is reported when it starts and not again on each step.
  EXPECT_THAT(LogOf(e, "Crate").events, ElementsAre("collision:Pusher"));
}

TEST(Bodies2D, ClockSpeedZeroMovesNothing) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) { AddBox(en, "Bear", {0, 10}, {1, 1}, Body2DDef{}); });
  BodyOf(e, "Bear").SetVelocity({2, 3});
  e.time.SetScale(0);
  RunFrames(e, 60);
  EXPECT_EQ(e.Find("Bear")->transform().position(), Vec3(0, 10, 0));
  // Still exactly the velocity that was set, so gravity has not acted either.
  EXPECT_EQ(BodyOf(e, "Bear").velocity(), Vec2(2, 3));
}

TEST(Bodies2D, SpedUpStepKeepsMotionPerRealSecond) {
  // The speed-ups raise the clock and the step together: the same motion per real second as
  // the unscaled step would give, with one tick per frame.
  for (float speed : {1.3f, 2.f}) {
    SCOPED_TRACE(speed);
    Vec3 moved[2];
    // The first pass speeds up the clock alone, the second the clock and the step.
    for (int scaledStep = 0; scaledStep < 2; ++scaledStep) {
      Engine e;
      BootPhysics2D(e, [](Engine& en) {
        AddBox(en, "Glider", {0, 0}, {1, 1}, Floating());
        AddBox(en, "Faller", {10, 0}, {1, 1}, Body2DDef{});
      });
      BodyOf(e, "Glider").SetVelocity({4, 0});
      e.time.SetScale(speed);
      // At speed 1.3 a frame covers 1.3 / 60 s of game time, and so does this step: one tick per
      // frame. With the unscaled step the same 60 frames would need about 78 ticks.
      if (scaledStep) e.time.SetPhysicsStep(1.f / 60 * speed);
      RunFrames(e, 60);
      moved[scaledStep] = {e.Find("Glider")->transform().position().x, Y(e, "Faller"), 0};
    }
    EXPECT_NEAR(moved[1].x, 4.f * speed, 0.01f * speed);
    EXPECT_NEAR(moved[1].x, moved[0].x, 0.01f * speed);
    // Distance fallen grows with the square of the time: speed 2 gives 0.5 * 9.81 * 4 = 19.62.
    // Box2D updates the velocity before the position, so 60 ticks fall about 61/60 of this, which
    // the 2% tolerance covers.
    const float fall = 0.5f * 9.81f * speed * speed;
    EXPECT_NEAR(moved[1].y, -fall, 0.02f * fall);
    EXPECT_NEAR(moved[1].y, moved[0].y, 0.02f * fall);
  }
}

TEST(Bodies2D, SceneBuilderSetsGravityAndEachLoadStartsFromTheDefault) {
  Engine e;
  // Added before the boot, because the first scene's builder fetches the system and uses it at
  // once.
  auto& physics = e.AddSystem(std::make_unique<Physics2DSystem>(e));
  e.scenes.Register(0, "Moon", [](Engine& en) {
    en.GetSystem<Physics2DSystem>()->SetGravity({0, -1});
    AddBox(en, "Rock", {0, 0}, {1, 1}, Body2DDef{});
  });
  e.scenes.Register(1, "Earth", [](Engine& en) { AddBox(en, "Rock", {0, 0}, {1, 1}, Body2DDef{}); });
  e.Boot(0);
  RunFrames(e, 60);
  EXPECT_NEAR(Y(e, "Rock"), -0.5f, 0.02f);
  e.LoadSceneNow(1);
  EXPECT_EQ(physics.gravity(), Physics2DSystem::kDefaultGravity);
  RunFrames(e, 60);
  // The exact fall is 4.905 and the stepped one about 4.99, hence the wider tolerance.
  EXPECT_NEAR(Y(e, "Rock"), -4.9f, 0.1f);
}

TEST(Bodies2D, SceneLoadDropsContactsAndPersistentBodiesCarryOn) {
  // Declared before the engine so that it is destroyed after it: the Ear components hold a
  // reference to this list.
  std::vector<std::string> heard;
  class Ear : public Behaviour {
   public:
    explicit Ear(std::vector<std::string>& log) : log_(log) {}
    void OnTriggerEnd2D(Collider2D& other) override { log_.push_back("exit:" + other.gameObject().name()); }

   private:
    std::vector<std::string>& log_;
  };
  Engine e;
  e.AddSystem(std::make_unique<Physics2DSystem>(e));
  e.scenes.Register(0, "A", [&](Engine& en) {
    GameObject& keeper = AddBox(en, "Keeper", {0, 0}, {1, 1}, Floating());
    keeper.AddComponent<Ear>(heard);
    en.MarkPersistent(keeper);
    AddBox(en, "Zone", {0, 0}, {4, 4}, std::nullopt, true).AddComponent<Ear>(heard);
  });
  e.scenes.Register(1, "B", [](Engine&) {});
  e.Boot(0);
  BodyOf(e, "Keeper").SetVelocity({1, 0});
  RunFrames(e, 30);
  // After half a second the keeper is at x = 0.5, well inside the zone, whose half width is 2. An
  // exit event could therefore come only from the load.
  ASSERT_THAT(LogOf(e, "Keeper").events, ElementsAre("enter:Zone"));
  e.LoadSceneNow(1);
  RunFrames(e, 30);
  // The load destroys the zone while the two still overlap, and neither side is told that the
  // overlap ended.
  EXPECT_THAT(heard, IsEmpty());
  // 30 frames before the load and 30 after it at speed 1: the body kept its velocity across the
  // load.
  EXPECT_NEAR(e.Find("Keeper")->transform().position().x, 1.f, 0.03f);
}

TEST(Bodies2D, TeardownInAnyComponentOrderIsSafe) {
  // Bodies before and after their colliders, colliders on children, contacts still open: the
  // engine destroys the objects first and the world last.
  for (bool bodyFirst : {true, false}) {
    Engine e;
    BootPhysics2D(e, [&](Engine& en) {
      GameObject& a = en.CreateObject("A");
      if (bodyFirst) a.AddComponent<Body2D>(Floating());
      a.AddComponent<BoxCollider2D>();
      if (!bodyFirst) a.AddComponent<Body2D>(Floating());
      AddBox(en, "Child", {0.5f, 0}, {1, 1}, std::nullopt, true, &a);
      AddBox(en, "Zone", {0, 0}, {3, 3}, std::nullopt, true);
    });
    RunFrames(e, 3);
    e.Find("A")->GetComponent<Body2D>()->SetEnabled(false);  // its colliders turn static
    RunFrames(e, 2);
    // The body goes while its object and colliders stay, and two more frames then run on what is
    // left.
    e.Destroy(*e.Find("A")->GetComponent<Body2D>());
    RunFrames(e, 2);
  }
}

// The step's own timing reads the wall clock per phase and island; the engine stands in for its
// timer in every program that links the 2D physics, so a busy world's profile stays empty.
TEST(Bodies2D, BusyStepReadsNoClock) {
  b2World world(b2Vec2(0, -10));
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2CircleShape circle;
  circle.m_radius = 1;
  // The dynamic body gives each step an island to solve, so the zeros below come from the timer
  // and not from a lack of work.
  world.CreateBody(&def)->CreateFixture(&circle, 1);
  for (int i = 0; i < 10; ++i) world.Step(kFrame, 8, 3);
  EXPECT_EQ(world.GetProfile().step, 0.f);
  EXPECT_EQ(world.GetProfile().solve, 0.f);
}

}  // namespace
}  // namespace engine
