/*
 * Turns the current scene's light settings and main camera background to night, and back again on
 * deactivation. OnLateTick remembers both the day values it found and the night values it wrote. A
 * later difference from the written night means that someone else set a new day, which is then
 * captured and converted in turn. OnDeactivate uses the same comparison to decide what to restore.
 */
#include "game/flow/night_look.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace moxel {

using engine::Color;
using engine::RenderSettings;

namespace {

// Exact float comparison is right here: the question is whether the stored value is still the very
// one written, not whether it is close.
bool Same(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool Same(const RenderSettings& a, const RenderSettings& b) {
  return a.light.direction == b.light.direction && Same(a.light.color, b.light.color) &&
         a.light.intensity == b.light.intensity && Same(a.ambient, b.ambient) &&
         a.fog.enabled == b.fog.enabled && Same(a.fog.color, b.fog.color) && a.fog.start == b.fog.start &&
         a.fog.end == b.fog.end;
}

}  // namespace

// The added constants keep a black sky from staying black: it becomes (0.03, 0.05, 0.14), and
// white becomes (0.19, 0.25, 0.46).
Color NightLook::NightSky(Color day) {
  // Darker and bluer, keeping a trace of the scene's own hue so each scene stays itself.
  return Color{day.r * 0.16f + 0.03f, day.g * 0.2f + 0.05f, day.b * 0.32f + 0.14f, day.a};
}

RenderSettings NightLook::Night(const RenderSettings& day) {
  RenderSettings n = day;
  n.light.color = Color{day.light.color.r * 0.45f, day.light.color.g * 0.53f, day.light.color.b * 0.8f, 1};
  n.light.intensity = day.light.intensity * 0.9f;
  n.ambient =
      Color{day.ambient.r * 0.42f + 0.03f, day.ambient.g * 0.48f + 0.04f, day.ambient.b * 0.66f + 0.1f, 1};
  n.fog.color = NightSky(day.fog.color);
  return n;
}

void NightLook::OnLateTick() {
  auto* render = engine().GetSystem<engine::RenderSystem>();
  // Without this test the night would be converted again each tick and fade ever darker.
  if (!render) return;
  // A new scene (or a scene changing its light) wrote its own day: that becomes the base.
  if (!applied_ || !Same(render->settings, night_)) {
    day_ = render->settings;
    night_ = Night(day_);
    render->settings = night_;
    applied_ = true;
  }
  // Entries whose camera is gone are dropped before the search, so the list does not grow from
  // scene to scene.
  cameras_.erase(
      std::remove_if(cameras_.begin(), cameras_.end(), [](const CameraLook& c) { return !c.camera; }),
      cameras_.end());
  engine::Camera* cam = render->MainCamera();
  if (!cam) return;
  auto it = std::find_if(cameras_.begin(), cameras_.end(),
                         [cam](const CameraLook& c) { return c.camera.get() == cam; });
  if (it == cameras_.end()) {
    cameras_.push_back(
        {engine::Ref<engine::Camera>(cam), cam->backgroundColor, NightSky(cam->backgroundColor)});
    // push_back may reallocate the vector, so the iterator has to be taken anew.
    it = cameras_.end() - 1;
  } else if (!Same(cam->backgroundColor, it->night)) {
    it->day = cam->backgroundColor;
    it->night = NightSky(it->day);
  }
  cam->backgroundColor = it->night;
}

void NightLook::OnDeactivate() {
  // Settings that no longer equal the written night belong to someone else and are left alone.
  if (auto* render = engine().GetSystem<engine::RenderSystem>();
      render && applied_ && Same(render->settings, night_))
    render->settings = day_;
  for (CameraLook& c : cameras_)
    if (c.camera && Same(c.camera->backgroundColor, c.night)) c.camera->backgroundColor = c.day;
  // Forgetting the cameras and clearing applied_ makes the next activation capture fresh day
  // values.
  cameras_.clear();
  applied_ = false;
}

}  // namespace moxel
