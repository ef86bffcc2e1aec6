// The opening's keyframed moves: the cameras, the bear controller's jumps and flight, the
// parrots' flights, the falling feather and the turning shine.
#include <cmath>

#include "game/opening/detail/opening_props.h"

namespace moxel::opening {

using engine::AnimationClip;
using engine::Vec3;
using engine::WrapMode;
using Interp = engine::Interpolation;

// The look arguments are points, not directions. Only the two end rotations are aimed at them; in
// between the rotation is blended, so the camera need not face either point midway.
engine::ClipPtr CameraMove(const std::string& name, Vec3 fromPos, Vec3 fromLook, Vec3 toPos, Vec3 toLook,
                           float seconds) {
  auto c = std::make_shared<AnimationClip>(name, WrapMode::Once, seconds);
  c->Position("", {{0, fromPos}, {seconds, toPos}}, Interp::Smooth);
  c->Rotation("", {{0, LookAt(fromPos, fromLook)}, {seconds, LookAt(toPos, toLook)}}, Interp::Smooth);
  return c;
}

engine::ClipPtr BearControllerJump1() {
  // A hopeful hop, as if flapping could lift it.
  const Vec3 b = layout::kBearBase;
  auto c = std::make_shared<AnimationClip>("BearControllerJump1", WrapMode::Once, 0.9f);
  // The keys are absolute positions, hence the added base: y dips from 0.9 to 0.78, peaks at 2.4
  // and is back at 0.8 s. The last 0.1 s on the ground leaves room for the landing squash at 0.86
  // s.
  c->Position("",
              {{0, b}, {0.12f, b + Vec3(0, -0.12f, 0)}, {0.45f, b + Vec3(0, 1.5f, 0)}, {0.8f, b}, {0.9f, b}},
              Interp::Smooth);
  c->Scale("",
           {{0, {1, 1, 1}},
            {0.12f, {1.12f, 0.86f, 1.12f}},
            {0.3f, {0.94f, 1.08f, 0.94f}},
            {0.8f, {1, 1, 1}},
            {0.86f, {1.1f, 0.9f, 1.1f}},
            {0.9f, {1, 1, 1}}},
           Interp::Smooth);
  return c;
}

engine::ClipPtr BearControllerBigJump() {
  // Joy: a big leap with a spin, then two happy hops.
  const Vec3 b = layout::kBearBase;
  auto c = std::make_shared<AnimationClip>("BearControllerBigJump", WrapMode::Once, 3.4f);
  c->Position("",
              {{0, b},
               {0.25f, b + Vec3(0, -0.2f, 0)},
               {0.85f, b + Vec3(0, 3.6f, 0)},
               {1.45f, b},
               {1.8f, b + Vec3(0, 0.9f, 0)},
               {2.1f, b},
               {2.45f, b + Vec3(0, 0.9f, 0)},
               {2.8f, b},
               {3.4f, b}},
              Interp::Smooth);
  // The turn starts just after the crouch and ends just before the landing at 1.45 s. It finishes
  // on 360, which faces the same way as 0; a final key of 0 would spin the bear back.
  c->Euler(
      "", {{0, {0, 0, 0}}, {0.3f, {0, 0, 0}}, {0.85f, {0, 180, 0}}, {1.4f, {0, 360, 0}}, {3.4f, {0, 360, 0}}},
      Interp::Smooth);
  c->Scale("",
           {{0, {1, 1, 1}},
            {0.25f, {1.15f, 0.82f, 1.15f}},
            {0.45f, {0.9f, 1.12f, 0.9f}},
            {1.3f, {1, 1, 1}},
            {1.45f, {1.12f, 0.88f, 1.12f}},
            {1.6f, {1, 1, 1}}},
           Interp::Smooth);
  return c;
}

engine::ClipPtr BearControllerFlyToTheMoon(Vec3 towardsMoon) {
  const Vec3 b = layout::kBearBase;
  // Only the direction counts, and it must not be a zero vector, which cannot be normalised.
  const Vec3 d = glm::normalize(towardsMoon);
  auto c = std::make_shared<AnimationClip>("BearControllerFlyToTheMoon", WrapMode::Once, 4);
  // Speed is constant within a leg and rises from leg to leg: 10.5 units a second up to 0.8 s,
  // then 15, then about 21.7.
  c->Position("",
              {{0, b},
               {0.12f, b + Vec3(0, -0.15f, 0)},
               {0.4f, b + d * 1.8f},
               {0.8f, b + d * 6.f},
               {1.6f, b + d * 18.f},
               {4.0f, b + d * 70.f}},
              Interp::Linear);
  c->Euler("", {{0, {0, 0, 0}}, {0.5f, {-15, 0, 0}}, {1.5f, {-25, 0, 0}}}, Interp::Smooth);
  return c;
}

// Needs at least two points in rising time order, since each heading comes from a pair of points
// and the last time sets the clip's length.
engine::ClipPtr ParrotFlight(const std::string& name, const std::vector<engine::Key<Vec3>>& path,
                             WrapMode wrap, bool hideAtEnd) {
  const float seconds = path.back().time;
  auto c = std::make_shared<AnimationClip>(name, wrap, seconds);
  std::vector<engine::Key<Vec3>> turn;
  float lastYaw = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    // The last point has no leg after it and reuses the one before: with four points, index 3
    // takes the leg from 2 to 3.
    const size_t from = i + 1 < path.size() ? i : i - 1;
    const Vec3 leg = path[from + 1].value - path[from].value;
    // The model faces +x: yaw turns +x onto the leg, a little pitch follows the climb.
    float yaw = std::atan2(-leg.z, leg.x) * engine::kRad2Deg;
    // Keeps neighbouring yaws within half a turn. After 170, a yaw of -170 becomes 190, so the
    // model turns 20 degrees onward instead of 340 back.
    if (i > 0) {
      while (yaw - lastYaw > 180) yaw -= 360;
      while (yaw - lastYaw < -180) yaw += 360;
    }
    lastYaw = yaw;
    // A 45 degree climb tilts the model by 27.
    const float pitch = 0.6f * std::atan2(leg.y, std::hypot(leg.x, leg.z)) * engine::kRad2Deg;
    turn.push_back({path[i].time, {0, yaw, pitch}});
  }
  c->Position("", path, Interp::Linear);
  // Turning and hiding act on the "Model" child, while the path moves the object above it.
  c->Euler("Model", turn, Interp::Linear);
  if (hideAtEnd) c->Active("Model", {{0, true}, {seconds, false}});
  return c;
}

engine::ClipPtr FeatherFall() {
  const Vec3 a = layout::kFeatherStart, b = layout::kFeatherEnd;
  auto c = std::make_shared<AnimationClip>("FeatherFall", WrapMode::Once, 4.2f);
  std::vector<engine::Key<Vec3>> pos, sway;
  for (int i = 0; i <= 6; ++i) {
    const float f = i / 6.f;
    // Swings left and right by a shrinking amount, from -0.55 at the first key to about 0.41 at
    // the fourth. The last key has no swing, so the feather lands exactly on kFeatherEnd.
    const float side = (i % 2 ? 1.f : -1.f) * (i == 6 ? 0 : 0.55f) * (1 - f * 0.5f);
    pos.push_back({4.2f * f, engine::Lerp(a, b, f) + Vec3(side, 0, 0)});
    // The tilt follows the swing around -20 degrees, which is also the resting angle.
    sway.push_back({4.2f * f, {0, 0, -20 + side * 45}});
  }
  c->Position("", pos, Interp::Smooth);
  c->Euler("Quill", sway, Interp::Smooth);
  return c;
}

engine::ClipPtr ShineSpin() {
  auto c = std::make_shared<AnimationClip>("ShineSpin", WrapMode::Loop, 8);
  // 360 looks the same as 0, so the loop restarts without a jump.
  c->Euler("", {{0, {0, 0, 0}}, {4, {0, 0, 180}}, {8, {0, 0, 360}}}, Interp::Linear);
  return c;
}

}  // namespace moxel::opening
