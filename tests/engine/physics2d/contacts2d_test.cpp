/*
 * Boots small 2D scenes, runs them for a set number of frames and compares the contact events
 * their objects heard. Boxes built with AddBox carry a log that turns callbacks into strings such
 * as "enter:Zone", so one ordered match checks kind, partner, order and count together. Scenes are
 * built in the callback given to BootPhysics2D, and bodies are then looked up by name to get their
 * velocity. A frame lasts a sixtieth of a second, so the expected positions follow from the frame
 * counts. Tests with a table of cases build a new engine for each row, which keeps one row's
 * events out of the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics2d_scene.h"

namespace engine {
namespace {

using testing::AddBox;
using testing::BodyOf;
using testing::BootPhysics2D;
using testing::CodeMover;
using testing::ContactLog;
using ::testing::ElementsAre;
using testing::Floating;
using ::testing::IsEmpty;
using testing::LogOf;
using testing::RunFrames;

TEST(Contacts2D, FallingBoxHitsStaticBoxOnceWithContactPoint) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) {
    AddBox(en, "Ground", {0, 0}, {10, 1});  // top at y = 0.5
    // The bottom starts at y = 2.5, so the box drops two units before it touches. The tag lets the
    // ground's record show later which object it met.
    AddBox(en, "Box", {0.25f, 3}, {1, 1}, Body2DDef{}).SetTag("Player");
  });
  RunFrames(e, 120);

  auto& box = LogOf(e, "Box");
  auto& ground = LogOf(e, "Ground");
  EXPECT_THAT(box.events, ElementsAre("collision:Ground"));
  EXPECT_THAT(ground.events, ElementsAre("collision:Box"));
  ASSERT_EQ(box.collisions.size(), 1u);
  ASSERT_EQ(ground.collisions.size(), 1u);
  ASSERT_FALSE(box.collisions[0].contacts.empty());
  for (Vec2 p : box.collisions[0].contacts) {
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
    // The box covers x from -0.25 to 0.75, so these two limits allow 0.05 of slack at either end.
    EXPECT_GE(p.x, -0.3f);
    EXPECT_LE(p.x, 0.8f);
  }
  // The ground came up at the box: seen from the box the other side moves up.
  EXPECT_GT(box.collisions[0].relativeVelocity.y, 5.f);
  // With gravity of 9.81, a fall of two units ends at about 6.3 units per second, so a limit of 5
  // proves that the speed before the impact was recorded, not the one after it.
  EXPECT_LT(ground.collisions[0].relativeVelocity.y, -5.f);
  EXPECT_EQ(ground.collisions[0].gameObject->tag(), "Player");
  EXPECT_EQ(ground.collisions[0].collider, e.Find("Box")->GetComponent<BoxCollider2D>());
  // At rest the centre is half a box above the ground's top: 0.5 + 0.5 = 1.
  EXPECT_NEAR(e.Find("Box")->transform().position().y, 1.0f, 0.03f);
}

// How the mover crosses a static trigger zone at x = 0.
struct PassCase {
  const char* name;
  // Empty means that the mover gets a collider but no Body2D at all, which differs from having a
  // static body.
  std::optional<Body2DDef> body;
  bool movedByCode;
  // Whether events are expected; the mover travels the same path either way.
  bool meets;
};

TEST(Contacts2D, MoverPassingTriggerGetsOneBeginAndOneEnd) {
  const PassCase cases[] = {
      {"dynamic with velocity", Floating(BodyType2D::Dynamic), false, true},
      {"kinematic with velocity", Floating(BodyType2D::Kinematic), false, true},
      {"static body moved by code", Floating(BodyType2D::Static), true, true},
      {"dynamic body moved by code", Floating(BodyType2D::Dynamic), true, true},
      {"no body, moved by code", std::nullopt, true, false},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    BootPhysics2D(e, [&](Engine& en) {
      AddBox(en, "Zone", {0, 0}, {1, 4}, std::nullopt, true);
      GameObject& mover = AddBox(en, "Mover", {-3, 0}, {0.5f, 0.5f}, c.body);
      if (c.movedByCode) mover.AddComponent<CodeMover>(Vec3(5, 0, 0));
    });
    // The other rows are moved by CodeMover at the same speed, so setting a velocity there as well
    // would move a dynamic or kinematic body twice.
    if (c.body && !c.movedByCode) BodyOf(e, "Mover").SetVelocity({5, 0});
    RunFrames(e, 120);
    // 120 frames are two seconds; at 5 units per second the mover goes from -3 to 7, well past the
    // zone's far edge at 0.5.
    EXPECT_NEAR(e.Find("Mover")->transform().position().x, 7.f, 0.2f);
    if (c.meets) {
      EXPECT_THAT(LogOf(e, "Mover").events, ElementsAre("enter:Zone", "exit:Zone"));
      EXPECT_THAT(LogOf(e, "Zone").events, ElementsAre("enter:Mover", "exit:Mover"));
    } else {
      // With no body on either side nothing is reported, although the position check above shows
      // that the mover did cross the zone.
      EXPECT_THAT(LogOf(e, "Mover").events, IsEmpty());
      EXPECT_THAT(LogOf(e, "Zone").events, IsEmpty());
    }
  }
}

// Pairs that Box2D does not make itself: neither side is dynamic. Neither is moved by the
// solver, both hear the overlap, whichever side carries the trigger or the body.
struct StillPairCase {
  const char* name;
  std::optional<Body2DDef> standBody;  // the standing box, at the origin
  bool standTrigger;
  bool shotTrigger;  // the kinematic box sliding through it
};

// Adds nothing to the fixture; it exists to give the parameterised rows a suite name of their own.
class TriggersOnBodiesThatAreNotDynamic : public ::testing::TestWithParam<StillPairCase> {};

TEST_P(TriggersOnBodiesThatAreNotDynamic, Meet) {
  const StillPairCase& c = GetParam();
  Engine e;
  BootPhysics2D(e, [&](Engine& en) {
    AddBox(en, "Bear", {0, 0}, {1, 1}, c.standBody, c.standTrigger);
    AddBox(en, "Shot", {3, 0}, {0.5f, 0.5f}, Floating(BodyType2D::Kinematic), c.shotTrigger);
  });
  BodyOf(e, "Shot").SetVelocity({-5, 0});
  // 40 frames carry the shot 3.33 units, from 3 to about -0.33. It still overlaps the unit box at
  // the origin there, which is why the logs hold an enter and no exit.
  RunFrames(e, 40);
  EXPECT_THAT(LogOf(e, "Bear").events, ElementsAre("enter:Shot"));
  EXPECT_THAT(LogOf(e, "Shot").events, ElementsAre("enter:Bear"));
  EXPECT_NEAR(e.Find("Bear")->transform().position().x, 0, 1e-6f);
}

// The last argument uses each row's name as the test's suffix. GoogleTest accepts only letters,
// digits and underscores there and needs the names to be unique, so these rows cannot have spaces
// as the other tables do.
INSTANTIATE_TEST_SUITE_P(
    Contacts2D, TriggersOnBodiesThatAreNotDynamic,
    ::testing::Values(StillPairCase{"TriggerWithBodyMeetsStaticBody", Floating(BodyType2D::Static), false,
                                    true},
                      StillPairCase{"TriggerWithBodyMeetsBodilessBox", std::nullopt, false, true},
                      StillPairCase{"BodilessTriggerMeetsBody", std::nullopt, true, false},
                      StillPairCase{"BodilessTriggerMeetsTriggerWithBody", std::nullopt, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Ways a contact with a trigger can stop while the two still overlap.
struct StopCase {
  const char* name;
  // Runs while the two overlap. The exit must be in the survivor's log by the time this returns.
  std::function<void(Engine&)> stop;
  const char* survivor;  // the side whose log must show the end
  const char* other;
};

TEST(Contacts2D, SwitchingOffWhileInsideEndsTheContactAtOnce) {
  const StopCase cases[] = {
      {"trigger collider switched off",
       [](Engine& e) { e.Find("Zone")->GetComponent<BoxCollider2D>()->SetEnabled(false); }, "Body", "Zone"},
      {"trigger object deactivated", [](Engine& e) { e.Find("Zone")->SetActive(false); }, "Body", "Zone"},
      {"body collider switched off",
       [](Engine& e) { e.Find("Body")->GetComponent<BoxCollider2D>()->SetEnabled(false); }, "Zone", "Body"},
      {"body object destroyed",
       [](Engine& e) {
         // The only row that runs a frame of its own: the exit may come while that frame handles
         // the destruction. The other three rows must raise it within the call itself.
         e.Destroy(*e.Find("Body"));
         e.RunFrame(testing::kFrame);
       },
       "Zone", "Body"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    BootPhysics2D(e, [](Engine& en) {
      AddBox(en, "Zone", {0, 0}, {4, 4}, std::nullopt, true);
      AddBox(en, "Body", {0, 0}, {1, 1}, Floating());
    });
    RunFrames(e, 3);
    // This reference is held across the stop, which works because the row names the side that is
    // not destroyed.
    ContactLog& survivor = LogOf(e, c.survivor);
    ASSERT_THAT(survivor.events, ElementsAre(std::string("enter:") + c.other));
    c.stop(e);
    EXPECT_THAT(survivor.events,
                ElementsAre(std::string("enter:") + c.other, std::string("exit:") + c.other));
    // Ten more frames with the pair parted must add neither a second exit nor a new enter.
    RunFrames(e, 10);
    EXPECT_EQ(survivor.events.size(), 2u);
  }
}

TEST(Contacts2D, SwitchedOnAgainInsideBeginsAgain) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) {
    AddBox(en, "Zone", {0, 0}, {4, 4}, std::nullopt, true);
    AddBox(en, "Body", {0, 0}, {1, 1}, Floating());
  });
  RunFrames(e, 2);
  auto* zone = e.Find("Zone")->GetComponent<BoxCollider2D>();
  // The two boxes never move apart, so the exit and the second enter can only come from the
  // switch.
  zone->SetEnabled(false);
  RunFrames(e, 2);
  zone->SetEnabled(true);
  RunFrames(e, 2);
  EXPECT_THAT(LogOf(e, "Body").events, ElementsAre("enter:Zone", "exit:Zone", "enter:Zone"));
}

// Scores once per gap, the way the flying games do: on entering, switch the gap's box off.
class GapScorer : public Behaviour {
 public:
  // Counted apart from the object's ContactLog, to show how often this handler itself was called.
  int points = 0, ends = 0;
  void OnTriggerBegin2D(Collider2D& other) override {
    ++points;
    // Runs inside the begin callback, so the contact is ended while its start is still being
    // reported.
    other.gameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);
  }
  void OnTriggerEnd2D(Collider2D& other) override {
    ++ends;
    // Switches off a collider that is already off, which must not raise another end.
    other.gameObject().GetComponent<BoxCollider2D>()->SetEnabled(false);
  }
};

TEST(Contacts2D, HandlerSwitchingTheTriggerOffGetsOneEndAndNoRepeat) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) {
    AddBox(en, "Gap", {0, 0}, {1, 4}, std::nullopt, true);
    GameObject& bear = AddBox(en, "Bear", {-2, 0}, {0.5f, 0.5f}, Floating());
    bear.AddComponent<GapScorer>();
  });
  BodyOf(e, "Bear").SetVelocity({5, 0});
  // 90 frames at 5 units per second take the bear from -2 to 5.5, far beyond the gap, so any late
  // or repeated event would have shown by then.
  RunFrames(e, 90);
  auto* scorer = e.Find("Bear")->GetComponent<GapScorer>();
  EXPECT_EQ(scorer->points, 1);
  EXPECT_EQ(scorer->ends, 1);
  // The gap must still hear the enter before the exit, even though the bear's handler ends the
  // contact from within its own callback.
  EXPECT_THAT(LogOf(e, "Gap").events, ElementsAre("enter:Bear", "exit:Bear"));
}

TEST(Contacts2D, ChildColliderReportsToItsObjectAndTheBodyObject) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) {
    AddBox(en, "Ground", {0, 0}, {10, 1});
    GameObject& bear = en.CreateObject("Bear");
    bear.transform().SetLocalPosition({0, 3, 0});
    // The parent has a body and a log but no collider, so whatever it hears must come through the
    // child's box.
    bear.AddComponent<Body2D>();
    bear.AddComponent<ContactLog>();
    AddBox(en, "Feet", {0, 0}, {1, 1}, std::nullopt, false, &bear).SetTag("Player");
  });
  RunFrames(e, 90);
  EXPECT_THAT(LogOf(e, "Bear").events, ElementsAre("collision:Ground"));
  EXPECT_THAT(LogOf(e, "Feet").events, ElementsAre("collision:Ground"));
  ASSERT_EQ(LogOf(e, "Ground").collisions.size(), 1u);
  // The ground is given the child that owns the collider, not the body's object: only "Feet"
  // carries this tag. The body is reached through the collider instead.
  EXPECT_EQ(LogOf(e, "Ground").collisions[0].gameObject->tag(), "Player");
  EXPECT_EQ(LogOf(e, "Ground").collisions[0].collider->attachedBody(),
            e.Find("Bear")->GetComponent<Body2D>());
}

TEST(Contacts2D, ScaledBoxCatchesWhatItsUnscaledSizeWouldMiss) {
  // The second scale mirrors the box in x; a negative factor must give the same solid shape.
  for (Vec3 scale : {Vec3(4, 2, 1), Vec3(-4, 2, 1)}) {
    SCOPED_TRACE(scale.x);
    Engine e;
    BootPhysics2D(e, [&](Engine& en) {
      AddBox(en, "Ground", {0, 0}).transform().SetLocalScale(scale);  // 4 x 2, top at y = 1
      GameObject& ball = en.CreateObject("Ball");
      // The ball spans x from 1.3 to 2.3. An unscaled box ends at 0.5 and would let it fall past,
      // while the scaled one reaches 2 and catches its centre.
      ball.transform().SetLocalPosition({1.8f, 4, 0});
      ball.AddComponent<Body2D>(Body2DDef{.freezeRotation = true});
      ball.AddComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.5f});
    });
    RunFrames(e, 120);
    // The scaled top at 1 plus the radius of 0.5.
    EXPECT_NEAR(e.Find("Ball")->transform().position().y, 1.5f, 0.03f);
    EXPECT_THAT(LogOf(e, "Ground").events, ElementsAre("collision:Ball"));
  }
}

TEST(Contacts2D, StaticColliderFollowsItsObjectAndMovingParent) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) {
    GameObject& rig = en.CreateObject("Rig");
    // Keeps the ground 100 units away at first, so nothing lies under the box.
    rig.transform().SetLocalPosition({100, 0, 0});
    AddBox(en, "Ground", {0, 0}, {4, 1}, std::nullopt, false, &rig);
    AddBox(en, "Box", {0, 3}, {1, 1}, Floating());
  });
  RunFrames(e, 5);
  // Only the parent moves; the ground's own local position stays the same, so its collider has to
  // follow the world pose. Gravity is switched on after this, so the box starts to fall with the
  // ground already in place.
  e.Find("Rig")->transform().SetPosition({0, 0, 0});
  BodyOf(e, "Box").SetGravityScale(1);
  RunFrames(e, 90);
  EXPECT_THAT(LogOf(e, "Box").events, ElementsAre("collision:Ground"));
  EXPECT_NEAR(e.Find("Box")->transform().position().y, 1.0f, 0.03f);
}

TEST(Contacts2D, ClockSpeedZeroRaisesNothing) {
  Engine e;
  BootPhysics2D(e, [](Engine& en) {
    AddBox(en, "Zone", {0, 0}, {1, 4}, std::nullopt, true);
    AddBox(en, "Body", {-2, 0}, {0.5f, 0.5f}, Floating());
  });
  BodyOf(e, "Body").SetVelocity({5, 0});
  // Without this the body would travel five units in these 60 frames and pass right through the
  // zone.
  e.time.SetScale(0);
  RunFrames(e, 60);
  EXPECT_FLOAT_EQ(e.Find("Body")->transform().position().x, -2.f);
  EXPECT_THAT(LogOf(e, "Body").events, IsEmpty());
}

}  // namespace
}  // namespace engine
