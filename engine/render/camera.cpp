/*
 * Turns a camera's lens settings and transform into matrices, a frustum, and conversions between
 * screen pixels and world points. The pixel size comes from the target texture if there is one,
 * else from the display, and feeds the aspect ratio used throughout. View keeps its results and
 * rebuilds only what changed, while the single-matrix getters and the point conversions compute
 * afresh on each call.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
// Keeps the projection finite for points in the camera's own plane.
constexpr float kMinDepth = 1e-6f;
}  // namespace

// The render system's answer wins. Without one, the first live, active object with the main camera
// tag and an enabled camera is taken, or null if there is none.
Camera* Camera::Main(const Engine& engine) {
  if (auto* renderer = engine.GetSystem<RenderSystem>()) return renderer->MainCamera();
  Camera* found = nullptr;
  engine.ForEachObject([&](GameObject& o) {
    if (found || o.tag() != kMainCameraTag || !o.activeInHierarchy() || o.destroyRequested()) return;
    for (auto& c : o.components())
      if (auto* cam = As<Camera>(c.get()); cam && cam->ActiveAndEnabled()) {
        found = cam;
        return;
      }
  });
  return found;
}

Vec2 Camera::PixelSize() const {
  if (targetTexture)
    return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
  const Screen& s = engine().screen;
  return {static_cast<float>(s.DisplayWidth()), static_cast<float>(s.DisplayHeight())};
}

float Camera::Aspect() const {
  const Vec2 size = PixelSize();
  return size.x / size.y;
}

namespace {
// The view matrix undoes the camera's placement. Scale is left out, so a scaled object does not
// distort the picture.
Mat4 ViewFrom(Vec3 position, Quat rotation) {
  return glm::inverse(glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation));
}
// Left-handed, looking along +z, with clip depth from -1 to 1 as OpenGL expects.
Mat4 ProjectionFrom(float fieldOfView, float aspect, float nearClipPlane, float farClipPlane) {
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect, nearClipPlane, farClipPlane);
}
}  // namespace

Mat4 Camera::ViewMatrix() const {
  return ViewFrom(transform().position(), transform().rotation());
}

// The reference is to the camera's own cache, so a later call can change what it holds.
const CameraView& Camera::View() const {
  // The lens seldom changes, the pose often: each part is kept on its own.
  Lens lens;
  lens.fieldOfView = fieldOfView;
  lens.aspect = Aspect();
  lens.nearClipPlane = nearClipPlane;
  lens.farClipPlane = farClipPlane;
  const bool sameLens = viewKnown_ && SameBits(lens, lens_);
  if (!sameLens) {
    lens_ = lens;
    view_.projection = ProjectionFrom(lens.fieldOfView, lens.aspect, lens.nearClipPlane, lens.farClipPlane);
  }
  Pose pose;
  pose.position = transform().position();
  pose.rotation = transform().rotation();
  // A new lens falls through even if the pose is the same, because viewProjection and the frustum
  // depend on both.
  if (sameLens && SameBits(pose, pose_)) return view_;
  pose_ = pose;
  view_.view = ViewFrom(pose.position, pose.rotation);
  view_.viewProjection = view_.projection * view_.view;
  view_.frustum = Frustum::FromViewProjection(view_.viewProjection);
  viewKnown_ = true;
  return view_;
}

Mat4 Camera::ProjectionMatrix() const {
  return ProjectionFrom(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

// screen.z is depth along the view axis, not distance along the ray. At 800x600 with a 90 degree
// field of view, (400, 150, 10) becomes local (0, 5, 10).
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 size = PixelSize();
  const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  const float ndcX = screen.x / size.x * 2.f - 1.f;
  const float ndcY = 1.f - screen.y / size.y * 2.f;
  const Vec3 local(ndcX * screen.z * tanHalf * Aspect(), ndcY * screen.z * tanHalf, screen.z);
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 size = PixelSize();
  const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float z = local.z;
  // Only the divisor is kept away from zero, with its sign. The returned z is the true depth,
  // negative behind the camera.
  if (std::fabs(z) < kMinDepth) z = z < 0 ? -kMinDepth : kMinDepth;
  const float ndcX = local.x / (z * tanHalf * Aspect());
  const float ndcY = local.y / (z * tanHalf);
  return {(ndcX + 1.f) * 0.5f * size.x, (1.f - ndcY) * 0.5f * size.y, local.z};
}

// Does nothing without a target texture or a render system.
void Camera::Render() {
  if (!targetTexture) return;
  if (auto* rs = engine().GetSystem<RenderSystem>()) rs->RenderCamera(*this);
}

}  // namespace engine
