// The score picture's camera and the new-record confetti, shared by every game scene.
#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text_mesh.h"
#include "game/common/destroy_self.h"
#include "game/content/game_ui/game_scene_ui.h"
#include "game/content/ui/ui_kit.h"

namespace moxel {

using engine::Color;
using engine::GameObject;

GameObject& BuildScreenshotCamera(engine::Engine& e, GameObject* parent, engine::Vec3 localPos, float fov,
                                  Color background) {
  GameObject& cam = e.CreateObject("ScreenshotCamera", parent);
  cam.transform().SetLocalPosition(localPos);
  auto& c = cam.AddComponent<engine::Camera>();
  c.fieldOfView = fov;
  c.backgroundColor = background;
  // The score, big, in the lower part of the picture; the game's cube logo above it.
  GameObject& score = e.CreateObject("Screenshot Score", &cam);
  score.transform().SetLocalPosition({0, -1.3f, 6});
  score.AddComponent<engine::TextMesh>(engine::TextMeshDef{.text = "0", .fontSize = 0, .characterSize = 0.13f,
                                                            .color = Color::White()});
  GameObject& logo = e.CreateObject("Screenshot Logo", &cam);
  logo.transform().SetLocalPosition({1.55f, 1.55f, 6});
  auto mat = std::make_shared<engine::Material>();
  mat->mainTexture = ui::IconTexture(ui::Icon::Cube);
  mat->unlit = true;
  mat->transparent = true;
  logo.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad({0.7f, 0.7f}), mat);
  GameObject& caption = e.CreateObject("Screenshot Caption", &cam);
  caption.transform().SetLocalPosition({0, 1.7f, 6});
  caption.AddComponent<engine::TextMesh>(engine::TextMeshDef{.text = "moxel", .fontSize = 0, .characterSize = 0.04f,
                                                              .color = Color::White()});
  return cam;
}

engine::Prefab ConfettiPrefab() {
  return engine::Prefab{[](engine::Engine& e) -> GameObject& {
    GameObject& o = e.CreateObject("Confetti");
    // One burst per colour: the particle system tints all of its particles alike.
    const Color colours[] = {Color::Hex(0xF27CA8), Color::Hex(0xFFC94A), Color::Hex(0x5AB0E8), Color::Hex(0x6CCB8E)};
    for (const Color& c : colours) {
      GameObject& burst = e.CreateObject("Confetti Burst", &o);
      burst.AddComponent<engine::ParticleSystem>(engine::ParticleSystemDef{
          .duration = 0.5f,
          .looping = false,
          .lifetime = {1.8f, 2.6f},
          .startSpeed = {5, 9},
          .startSize = {0.12f, 0.22f},
          .startColor = c,
          .gravity = 6,
          .rateOverTime = 0,
          .bursts = {{0, 25}},
          .shape = engine::EmitShape::Cone,
          .coneAngle = 55,
          .colorOverLife = {{0, Color::White()}, {0.8f, Color::White()}, {1, Color::Clear()}},
          .particleShape = engine::ParticleShape::Quad});
    }
    // Age mode removes the object a second after its (silent) clip.
    auto life = std::make_shared<engine::AnimationClip>("ConfettiLife", engine::WrapMode::Once, 2.6f);
    life->Scale("", {{0, {1, 1, 1}}, {2.6f, {1, 1, 1}}});
    o.AddComponent<engine::Animation>().AddClip(life);
    o.AddComponent<DestroySelf>();
    return o;
  }};
}

}  // namespace moxel
