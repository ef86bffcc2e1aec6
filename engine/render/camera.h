// A perspective camera. Each frame every live camera draws: those with a target texture into
// it, the others into the screen frame in ascending depth. Screen points are display pixels
// (origin top left, y down) with z the distance in world units in front of the camera; a camera
// with a target texture measures in the target's pixels instead.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/frustum.h"
#include "engine/render/render_target.h"

namespace engine {

class Engine;

// What a camera's pose and lens make of the world, for the view tests and the drawing.
struct CameraView {
  Mat4 view{1.f}, projection{1.f}, viewProjection{1.f};
  Frustum frustum{};
};

enum class CameraClear {
  SolidColor,  // clear colour and depth
  Depth,       // keep what earlier cameras drew, clear depth only
  Nothing,
};

class Camera : public Component {
 public:
  using KindOf = Camera;
  static constexpr Kind kKind = kCameraKind;
  Camera() { AddKind(kKind); }
  // Tag of the object whose camera is the main camera.
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60;      // vertical, degrees; the game uses 30..80
  float nearClipPlane = 0.3f;  // world units
  float farClipPlane = 1000;   // world units
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor = Color::Hex(0x314D79);
  float depth = 0;                // draw order among screen cameras: lower first
  RenderTargetPtr targetTexture;  // null: the screen

  // The first live camera on an active object tagged "MainCamera"; null when there is none.
  static Camera* Main(const Engine& engine);

  // Size of the image this camera measures screen points in: the target's, else the display's.
  Vec2 PixelSize() const;
  float Aspect() const;
  // World to camera space (x right, y up, z forward); the object's scale is ignored.
  Mat4 ViewMatrix() const;
  // Camera space to clip space (OpenGL depth range -1..1).
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
  // The three matrices and the frustum, the same bits as the calls above make. Kept while the
  // world pose and the lens stay the same: a camera stands still in many frames.
  const CameraView& View() const;

  // (screen x, screen y, distance in front) to a world point.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // A world point to (screen x, screen y, distance in front); z is negative behind the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // Renders the scene once into targetTexture right now (also when the camera is disabled).
  // Does nothing without a target or without a render system.
  void Render();

 private:
  // What view_ was made from.
  struct Lens {
    float fieldOfView = 0, aspect = 0, nearClipPlane = 0, farClipPlane = 0;
  };
  struct Pose {
    Vec3 position{0.f};
    Quat rotation{1, 0, 0, 0};
  };
  mutable Lens lens_;
  mutable Pose pose_;
  mutable CameraView view_;
  mutable bool viewKnown_ = false;
};

}  // namespace engine
