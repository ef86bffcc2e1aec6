/*
 * Plays game 1's real scene to test the bear's taps, its tilt and its first hit. The bear's body
 * is static until the run starts, then dynamic, and static again while the hit shakes the camera.
 * Each test therefore calls StartRun before it sets a velocity.
 */
#include "engine/physics2d/physics2d.h"
#include "game/common/camera_control.h"
#include "game1_fixture.h"

namespace moxel::testing {
namespace {

using S = GameManager::States;

TEST_F(Game1, TapsWaitForPlayAndTheFirstFlapComesByItselfWithOneSound) {
  Seconds(1.5f);
  bear->Tap();
  Frames(2);
  EXPECT_EQ(Sounds("tap"), 0);
  EXPECT_EQ(BearObject().GetComponent<engine::Body2D>()->type(), engine::BodyType2D::Static);
  StartRun();
  Frames(1);
  // One sound, not two: the tap made before the run was dropped, not saved up.
  EXPECT_EQ(Sounds("tap"), 1);
  auto* body = BearObject().GetComponent<engine::Body2D>();
  EXPECT_TRUE(body->isDynamic());
  EXPECT_GT(body->velocity().y, 5);
  EXPECT_FLOAT_EQ(body->velocity().x, 0);
  bear->Tap();
  EXPECT_EQ(Sounds("tap"), 2);
}

TEST_F(Game1, TheTiltFollowsTheFallUpToNinetyDegrees) {
  StartRun();
  Frames(1);  // the automatic first flap
  auto* body = BearObject().GetComponent<engine::Body2D>();
  struct Case {
    float vy, tilt;  // degrees nose down expected after one physics tick
  };
  // A fall at 200 would tilt by 200 degrees without the limit of 90. The -1 is no angle but marks
  // the case where the tilt must stay as it was.
  for (Case c : {Case{-30, 30}, Case{-200, 90}, Case{-0.04f, -1}}) {
    BearObject().transform().SetRotation(engine::FromEuler(0, 0, 4));
    // Without gravity the tick sees exactly the speed set here.
    body->SetGravityScale(0);
    body->SetVelocity({0, c.vy});
    Frames(1);
    const float z = BearObject().transform().eulerAngles().z;
    if (c.tilt < 0) {
      EXPECT_NEAR(z, 4, 0.01f) << c.vy;  // falling at 0.05 or slower: unchanged
    } else {
      // Angles read from 0 to 360, so 30 degrees nose down comes back as 330.
      EXPECT_NEAR(360 - z, c.tilt, 0.6f) << c.vy;
    }
  }
}

TEST_F(Game1, TheFirstHitShakesWithBothSoundsAndHoldsTheBearForTheShake) {
  StartRun();
  auto* cam = e.Find("Main Camera")->GetComponent<CameraControl>();
  // Drop the bear into the ground.
  BearObject().GetComponent<engine::Body2D>()->SetVelocity({0, -30});
  // Stops on the very frame of the hit, so the position taken below is where the bear is held.
  for (int i = 0; i < 300 && !gm->fsm.Is(S::GameOver); ++i) Frames(1);
  ASSERT_TRUE(gm->fsm.Is(S::GameOver));
  EXPECT_EQ(Sounds("firstHit"), 1);
  EXPECT_GE(Sounds("hit"), 1);
  EXPECT_TRUE(gm->screenshotTaken);
  EXPECT_GT(cam->shakeIntensity, 0);
  const engine::Vec3 held = BearObject().transform().position();
  Frames(20);
  EXPECT_EQ(BearObject().GetComponent<engine::Body2D>()->type(), engine::BodyType2D::Static);
  EXPECT_NEAR(glm::length(BearObject().transform().position() - held), 0, 1e-3);
  Frames(40);  // the shake is over after 41 late ticks: the bear falls again
  EXPECT_TRUE(BearObject().GetComponent<engine::Body2D>()->isDynamic());
  EXPECT_EQ(Sounds("firstHit"), 1);
}

}  // namespace
}  // namespace moxel::testing
