/*
 * Builds the first scene: the persistent object, a camera, the animated logo and the behaviour
 * that moves on. The logo parts share one group, so a single tween scales them together.
 * LogoScreen then runs by itself and loads the next scene after its wait.
 */
#include "game/flow/startup_scene.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/content/ui/ui_kit.h"
#include "game/flow/logo_screen.h"
#include "game/flow/persistent_object.h"

namespace moxel {

using engine::Color;
using engine::Vec2;

void BuildStartupScene(engine::Engine& e, const ClipLibrary& clips) {
  BuildPersistentObject(e, clips);

  auto& camObj = e.CreateObject("Main Camera");
  camObj.SetTag(engine::Camera::kMainCameraTag);
  camObj.transform().SetPosition({0, 0, -10});
  auto& cam = camObj.AddComponent<engine::Camera>();
  cam.backgroundColor = Color::Hex(0xFFF4E6);

  // The maker's logo: a stack of cubes and the studio's name, gently popping in.
  auto& canvas = ui::MakeCanvas(e, "Logo UI", nullptr, 0);
  auto& logo = ui::MakeGroup(e, "Maker Logo", &canvas, {0, 60}, {600, 600});
  ui::MakeIcon(e, "Cube Small", &logo, {-90, 40}, 120, ui::Icon::Cube, Color::Hex(0xFFB36B));
  // The cubes overlap, so creation order matters: this one covers part of the small cube and is
  // partly covered by the tiny one.
  ui::MakeIcon(e, "Cube Big", &logo, {40, 90}, 220, ui::Icon::Cube, Color::Hex(0xFF8A5B));
  ui::MakeIcon(e, "Cube Tiny", &logo, {150, 10}, 80, ui::Icon::Cube, Color::Hex(0xF27CA8));
  ui::MakeText(e, "Maker Name", &logo, {0, -120}, {600, 100}, "moxel team", 72, Color::Hex(0x4A3F5C));
  ui::MakeText(e, "Maker Line", &logo, {0, -200}, {600, 60}, "little games made of cubes", 30, Color::Hex(0x8C82A0));
  auto def = engine::TweenDef::Scale({0.85f, 0.85f, 1}, {1, 1, 1}, 0.8f);
  // OutBack overshoots the full size slightly before settling, which gives the pop.
  def.ease = engine::Ease::OutBack;
  logo.AddComponent<engine::Tween>(def);

  e.CreateObject("Logo Screen").AddComponent<LogoScreen>();
}

}  // namespace moxel
