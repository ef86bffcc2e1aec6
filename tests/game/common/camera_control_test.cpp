/*
 * Checks the camera's two behaviours, shaking and turning toward a target. The fixture boots a
 * scene with a camera at (0, 1, -10) and a target at (5, 1, 0), and each test sets fields or calls
 * DoShake and then steps frames. Shake length is counted in frames and not in seconds, which is
 * what lets it run while the game clock stands still.
 */
#include "game/common/camera_control.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace moxel {
namespace {

struct CameraFixture : ::testing::Test {
  engine::Engine e;
  CameraControl* cam = nullptr;
  void SetUp() override {
    e.scenes.Register(0, "Game_01", [](engine::Engine& en) {
      auto& c = en.CreateObject("Main Camera");
      c.transform().SetPosition({0, 1, -10});
      c.AddComponent<CameraControl>();
      en.CreateObject("Target").transform().SetPosition({5, 1, 0});
    });
    e.Boot(0);
    e.RunFrame(1.f / 60);
    cam = e.Find("Main Camera")->GetComponent<CameraControl>();
  }
  engine::Vec3 Pos() { return cam->transform().position(); }
  // Late ticks on which the camera moved away from its rest position.
  int CountShakenTicks(engine::Vec3 rest) {
    int n = 0;
    for (int i = 0; i < 100; ++i) {
      // Read before the frame because the tick lowers the intensity, and the displacement is
      // bounded by the value the tick started with.
      const float before = cam->shakeIntensity;
      e.RunFrame(1.f / 60);
      if (before > 0) {
        ++n;
        EXPECT_LE(glm::length(Pos() - rest), before + 1e-6f);
      }
    }
    return n;
  }
};

TEST_F(CameraFixture, AShakeLastsFortyOneLateTicksAndEndsNearRest) {
  const engine::Vec3 rest = Pos();
  cam->DoShake();
  EXPECT_TRUE(cam->shaking);
  EXPECT_EQ(CountShakenTicks(rest), 41);
  EXPECT_FALSE(cam->shaking);
  EXPECT_LE(cam->shakeIntensity, 0);
  // The camera need not return to the exact starting point, so a small leftover offset is
  // accepted.
  EXPECT_LT(glm::length(Pos() - rest), 0.002f);
}

TEST_F(CameraFixture, AShakeRunsWhileTheClockIsFrozen) {
  e.time.SetScale(0);
  const engine::Vec3 rest = Pos();
  cam->DoShake();
  EXPECT_EQ(CountShakenTicks(rest), 41);
}

TEST_F(CameraFixture, ASecondShakeRestartsFromTheDisplacedPose) {
  cam->DoShake();
  e.RunFrame(1.f / 60);
  const engine::Vec3 displaced = Pos();
  cam->DoShake();
  EXPECT_FLOAT_EQ(cam->shakeIntensity, 0.04f);
  // The new shake is centred on wherever the first one had left the camera, so measuring from the
  // original rest position would be wrong here.
  EXPECT_EQ(CountShakenTicks(displaced), 41);
}

TEST_F(CameraFixture, ShakingSetByHandClearsOnTheNextLateTick) {
  // No shake was started, so the intensity is not positive and the late tick must drop the flag by
  // itself.
  cam->shaking = true;
  e.RunFrame(1.f / 60);
  EXPECT_FALSE(cam->shaking);
}

TEST_F(CameraFixture, FollowTurnsTowardTheTargetOnlyWhileTheClockRuns) {
  cam->target = e.Find("Target");
  e.time.SetScale(0);
  const engine::Quat before = cam->transform().rotation();
  for (int i = 0; i < 30; ++i) e.RunFrame(1.f / 60);
  EXPECT_NEAR(engine::Angle(before, cam->transform().rotation()), 0, 1e-4);
  e.time.SetScale(1);
  for (int i = 0; i < 300; ++i) e.RunFrame(1.f / 60);
  const engine::Vec3 fwd = cam->transform().forward();
  // The target minus the camera position, (5, 1, 0) - (0, 1, -10). A dot product above 0.999 means
  // within about 2.6 degrees.
  const engine::Vec3 want = glm::normalize(engine::Vec3(5, 0, 10));
  EXPECT_GT(glm::dot(fwd, want), 0.999f);
  EXPECT_EQ(Pos(), engine::Vec3(0, 1, -10));  // the follow never moves the camera
}

TEST_F(CameraFixture, DirectAimPointsTheBackwardAxisAtTheTarget) {
  cam->target = e.Find("Target");
  cam->smooth = false;
  e.RunFrame(1.f / 60);
  // With smoothing off, one frame is enough, and it is local -Z that meets the target, whereas the
  // smooth follow turns the forward axis to it.
  const engine::Vec3 back = cam->transform().rotation() * engine::Vec3(0, 0, -1);
  EXPECT_GT(glm::dot(back, glm::normalize(engine::Vec3(5, 0, 10))), 0.999f);
}

}  // namespace
}  // namespace moxel
