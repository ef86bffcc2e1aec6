/*
 * Checks how a camera maps world points to screen pixels and back, and which camera counts as the
 * main one. Screen points hold x and y in pixels from the top left and, in z, the distance ahead
 * of the camera. The scene callback hands the camera out through a captured pointer, and the test
 * then asks it directly, without comparing drawn images. Expected values come from simple geometry
 * on a 1080 x 1920 display, from the drawing matrices, or from values computed afresh.
 */
#include <functional>

#include <gtest/gtest.h>

#include "render_test_scene.h"

namespace engine {
namespace {

using testing::AddMainCamera;
using testing::BootRendered;

// One tolerance serves all three parts, so for screen points it means pixels in x and y but world
// units in z.
void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(CameraProjection, ForwardPointLandsAtTheScreenCentre) {
  Engine e;
  Camera* cam = nullptr;
  BootRendered(e, [&](Engine& en) {
    cam = &AddMainCamera(en, {3, 4, -2});
    // Turned on two axes, so the result cannot come out right by ignoring the rotation.
    cam->transform().SetEulerAngles({20, 35, 0});
  });
  const Vec3 ahead = cam->transform().position() + cam->transform().forward() * 7.f;
  // Anything straight ahead lands at the centre, 1080 / 2 and 1920 / 2, and z gives back the 7
  // units.
  ExpectNear(cam->WorldToScreenPoint(ahead), {540, 960, 7}, 1e-2f);
}

TEST(CameraProjection, ScreenAxesPointRightAndDown) {
  Engine e;
  Camera* cam = nullptr;
  BootRendered(e, [&](Engine& en) { cam = &AddMainCamera(en, {0, 0, -10}); });
  const Vec3 rightUp = cam->WorldToScreenPoint({1, 1, 0});
  EXPECT_GT(rightUp.x, 540);  // world +x is screen right
  EXPECT_LT(rightUp.y, 960);  // world +y is screen up, screen y grows downward
  // The top edge of the view at distance d is tan(fov/2) * d above the axis.
  const Vec3 top = cam->ScreenToWorldPoint({540, 0, 10});
  // The camera stands at z = -10, so a depth of 10 reaches the plane z = 0. There the top edge is
  // tan(30°) * 10, about 5.77, above the axis.
  ExpectNear(top, {0, std::tan(30 * kDeg2Rad) * 10, 0}, 1e-4f);
}

TEST(CameraProjection, ScreenToWorldAndBackRoundTrips) {
  Engine e;
  Camera* cam = nullptr;
  BootRendered(e, [&](Engine& en) {
    cam = &AddMainCamera(en, {1, 2, -8}, 45);
    cam->transform().SetEulerAngles({10, -25, 5});
  });
  // Covers two corners, a very near depth and a point outside the screen, since the mapping must
  // not clamp to the display.
  const Vec3 cases[] = {{0, 0, 1}, {1080, 1920, 50}, {200, 1500, 0.5f}, {540, 960, 12}, {-100, 2100, 3}};
  for (const Vec3& s : cases) {
    SCOPED_TRACE(::testing::Message() << s.x << "," << s.y << "," << s.z);
    // Going through world space and back loses some float precision, hence the looser tolerance.
    ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 2e-2f);
  }
}

TEST(CameraProjection, AgreesWithTheDrawingMatrices) {
  Engine e;
  Camera* cam = nullptr;
  BootRendered(e, [&](Engine& en) {
    cam = &AddMainCamera(en, {0, 5, -5});
    cam->transform().SetEulerAngles({30, 15, 0});
  });
  const Vec3 world(2, 1, 6);
  const Vec4 clip = cam->ViewProjection() * Vec4(world, 1);
  // Dividing by w gives coordinates from -1 to 1 across the view.
  const Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
  const Vec3 s = cam->WorldToScreenPoint(world);
  EXPECT_NEAR(s.x, (ndc.x + 1) * 0.5f * 1080, 0.05f);
  // Clip space has y pointing up and the screen has it pointing down, so y is flipped: ndc.y = 1
  // gives row 0 and -1 gives 1920.
  EXPECT_NEAR(s.y, (1 - ndc.y) * 0.5f * 1920, 0.05f);
}

TEST(CameraProjection, ACameraWithATargetMeasuresInTargetPixels) {
  Engine e;
  Camera* cam = nullptr;
  BootRendered(e, [&](Engine& en) {
    cam = &en.CreateObject("Shot").AddComponent<Camera>();
    // A square target gives an aspect of 1 instead of 1080 / 1920, and its centre is 512 / 2 =
    // 256.
    cam->targetTexture = std::make_shared<RenderTarget>(512, 512);
  });
  EXPECT_FLOAT_EQ(cam->Aspect(), 1.f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 4}), {256, 256, 4}, 1e-3f);
}

// The kept view must be what the camera would make afresh after any change of pose or lens,
// including a move of a parent that leaves the camera's own values alone.
TEST(CameraProjection, KeptViewMatchesAFreshOneAfterEveryChange) {
  Engine e;
  Camera* cam = nullptr;
  GameObject* rig = nullptr;
  BootRendered(e, [&](Engine& en) {
    rig = &en.CreateObject("Rig");
    rig->transform().SetPosition({1, 2, -9});
    // A child of the rig, so moving the rig changes the camera's world pose while its local values
    // stay the same.
    cam = &en.CreateObject("Cam", rig).AddComponent<Camera>();
    cam->transform().SetLocalEulerAngles({12, -20, 0});
  });
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // Applied one after another to the same camera, so each case starts from the state the previous
  // one left. Adding or moving a case changes what the later ones start from.
  const Change changes[] = {
      {"nothing", [] {}},
      {"parent moves", [&] { rig->transform().SetPosition({1, 2.5f, -9}); }},
      {"parent turns", [&] { rig->transform().SetEulerAngles({0, 5, 0}); }},
      {"own move", [&] { cam->transform().SetLocalPosition({0, 0, 0.25f}); }},
      {"own turn", [&] { cam->transform().SetLocalEulerAngles({12, -21, 3}); }},
      {"a move to minus zero", [&] { rig->transform().SetPosition({-0.f, 0, 0}); }},
      {"field of view", [&] { cam->fieldOfView = 45; }},
      {"near plane", [&] { cam->nearClipPlane = 1; }},
      {"far plane", [&] { cam->farClipPlane = 80; }},
      {"a target texture", [&] { cam->targetTexture = std::make_shared<RenderTarget>(512, 256); }},
      {"no target", [&] { cam->targetTexture = nullptr; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    const CameraView& kept = cam->View();
    const Mat4 viewProjection = cam->ViewProjection();
    // Rebuilt from the matrix just computed, so planes left over from an earlier pose or lens are
    // caught even when the matrices are right.
    const Frustum fresh = Frustum::FromViewProjection(viewProjection);
    EXPECT_TRUE(SameBits(kept.view, cam->ViewMatrix()));
    EXPECT_TRUE(SameBits(kept.projection, cam->ProjectionMatrix()));
    EXPECT_TRUE(SameBits(kept.viewProjection, viewProjection));
    EXPECT_TRUE(SameBits(kept.frustum.planes, fresh.planes));
  }
}

TEST(MainCamera, IsTheFirstLiveCameraTaggedMain) {
  Engine e;
  Camera *untagged = nullptr, *disabled = nullptr, *inactive = nullptr, *main = nullptr;
  RenderSystem& rs = BootRendered(e, [&](Engine& en) {
    untagged = &en.CreateObject("Other").AddComponent<Camera>();
    // The disabled and the inactive camera carry the main tag and are created before the right
    // one, so a search by tag alone would stop at the wrong camera.
    disabled = &AddMainCamera(en);
    disabled->SetEnabled(false);
    inactive = &AddMainCamera(en);
    inactive->gameObject().SetActive(false);
    main = &AddMainCamera(en);
  });
  EXPECT_EQ(rs.MainCamera(), main);
  main->SetEnabled(false);
  // The untagged camera is still live but must not step in, so the result is null.
  EXPECT_EQ(rs.MainCamera(), nullptr);
  inactive->gameObject().SetActive(true);
  // With its object active again this camera qualifies, and the static lookup must find it too.
  EXPECT_EQ(Camera::Main(e), inactive);
  (void)untagged;
}

}  // namespace
}  // namespace engine
