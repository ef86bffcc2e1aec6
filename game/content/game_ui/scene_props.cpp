// The score picture's camera and the new-record confetti, shared by every game scene.
#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_sprites.h"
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
  // The score and the logo ride just in front of the lens, so that nothing of the world gets
  // between them and the camera, each on a white card with dark ink to read on any floor or sky.
  const Color ink = Color::Hex(0x2A2040);
  auto card = [&](const char* name, engine::Vec3 at, engine::Vec2 size) {
    GameObject& o = e.CreateObject(name, &cam);
    o.transform().SetLocalPosition(at);
    auto m = std::make_shared<engine::Material>();
    m->mainTexture = engine::MakeRoundedRectSprite(32, 1).texture;
    m->color = Color::Hex(0xFFFFFF, 0.92f);
    m->unlit = true;
    m->transparent = true;
    o.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(size), m);
  };
  GameObject& score = e.CreateObject("Screenshot Score", &cam);
  score.transform().SetLocalPosition({0, -0.27f, 1.2f});
  score.AddComponent<engine::TextMesh>(
      engine::TextMeshDef{.text = "0", .fontSize = 0, .characterSize = 0.026f, .color = ink});
  card("Screenshot Score Card", {0, -0.27f, 1.21f}, {0.42f, 0.2f});
  GameObject& logo = e.CreateObject("Screenshot Logo", &cam);
  logo.transform().SetLocalPosition({-0.2f, 0.33f, 1.2f});
  auto mat = std::make_shared<engine::Material>();
  mat->mainTexture = ui::IconTexture(e, ui::Icon::Cube);
  mat->color = Color::Hex(0xF27CA8);
  mat->unlit = true;
  mat->transparent = true;
  logo.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad({0.1f, 0.1f}), mat);
  GameObject& caption = e.CreateObject("Screenshot Caption", &cam);
  caption.transform().SetLocalPosition({0.05f, 0.33f, 1.2f});
  caption.AddComponent<engine::TextMesh>(
      engine::TextMeshDef{.text = "moxel", .fontSize = 0, .characterSize = 0.012f, .color = ink});
  card("Screenshot Logo Card", {0, 0.33f, 1.21f}, {0.52f, 0.14f});
  return cam;
}

engine::Prefab ConfettiPrefab() {
  return engine::Prefab{[](engine::Engine& e) -> GameObject& {
    GameObject& o = e.CreateObject("Confetti");
    // One burst per colour: the particle system tints all of its particles alike.
    const Color colours[] = {Color::Hex(0xF27CA8), Color::Hex(0xFFC94A), Color::Hex(0x5AB0E8),
                             Color::Hex(0x6CCB8E)};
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
