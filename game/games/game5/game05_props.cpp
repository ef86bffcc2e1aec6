/*
 * Builds Game 5's art from boxes, particle systems and clips: the ring cloud, the bear's X-ray
 * skeleton and shock sparks, two bear animations and the storm sky. The cloud template creates the
 * root with its collider and script, then passes the script to the part builders, which store in
 * it the objects and tweens it later drives. Parts shown only at certain moments are built
 * inactive, and the cloud's tweens do not start by themselves. Depth shading comes from G05_Cloud
 * on single boxes, so boxes sharing a material can still differ in tint.
 */
#include "game/games/game5/game05_props.h"

#include <cmath>

#include "engine/anim/animation_clip.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/content/shapes/moxel_shapes.h"
#include "game/games/game5/g05_enemies.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// The ring cloud's colours, made once per template and shared by its copies.
struct CloudLook {
  engine::MaterialPtr body = FlatMaterial(Color::Hex(0x4F4869));
  engine::MaterialPtr top = FlatMaterial(Color::Hex(0x675F84));
  engine::MaterialPtr belly = FlatMaterial(Color::Hex(0x3B3552));
  engine::MaterialPtr eye = FlatMaterial(Color::Hex(0xFFFFFF), true);
  engine::MaterialPtr ink = FlatMaterial(Color::Hex(0x1E1A2E), true);
  engine::MaterialPtr grin = FlatMaterial(Color::Hex(0xFFF6D8), true);
  engine::MaterialPtr core = FlatMaterial(Color::Hex(0xFFE066), true);
  // Starts at alpha 0, so the belly shows no heat until the fade tween raises it.
  engine::MaterialPtr dangerGlow = FlatMaterial(Color::Hex(0xFFE36E, 0.f), true, true);
  engine::MaterialPtr bolt = FlatMaterial(Color::Hex(0xFFF27A), true);
  engine::MaterialPtr boltGlow = FlatMaterial(Color::Hex(0xFFFFFF, 0.45f), true, true);
};

// A box at pos turned by degrees about the view axis.
GameObject& Tilted(engine::Engine& e, const char* name, GameObject* parent, Vec3 pos, Vec3 size,
                   float degrees, const engine::MaterialPtr& mat) {
  GameObject& o = AddBox(e, name, parent, pos, size, mat);
  // The turn is about the box's own centre, so pos stays the midpoint whatever the angle;
  // BuildBolt relies on this to place its segments.
  o.transform().SetLocalEulerAngles({0, 0, degrees});
  return o;
}

// Builds the parts that never change during play. They hang under one child of the root, so the
// root's scale hides and shows them together.
void BuildBody(engine::Engine& e, GameObject& root, const CloudLook& look) {
  GameObject& body = e.CreateObject("Cloud Body", &root);
  AddBox(e, "Puff", &body, {0, 0, 0}, {3.0f, 1.5f, 1.6f}, look.body);
  AddBox(e, "Puff", &body, {-0.85f, 0.6f, 0.1f}, {1.4f, 1.3f, 1.4f}, look.top);
  AddBox(e, "Puff", &body, {0.45f, 0.8f, 0.1f}, {1.6f, 1.5f, 1.4f}, look.top);
  AddBox(e, "Puff", &body, {0.05f, 0.1f, 0.1f}, {3.9f, 1.0f, 1.3f}, look.body);
  AddBox(e, "Belly", &body, {0, -0.7f, 0}, {2.6f, 0.4f, 1.4f}, look.belly);
  // An angry face on the front (the camera looks along +z).
  for (float side : {-1.f, 1.f}) {
    // Side mirrors the face. The pupils sit at 0.42, inside the eyes' 0.5, so the cloud squints
    // inward, and at a smaller z, which puts them in front of the eyes.
    AddBox(e, "Eye", &body, {0.5f * side, 0.15f, -0.82f}, {0.46f, 0.46f, 0.04f}, look.eye);
    AddBox(e, "Pupil", &body, {0.42f * side, 0.08f, -0.85f}, {0.2f, 0.22f, 0.04f}, look.ink);
    // The angle changes sign with the side, which lowers the inner end of both brows: -22 degrees
    // on the left, 22 on the right.
    Tilted(e, "Brow", &body, {0.5f * side, 0.5f, -0.85f}, {0.62f, 0.14f, 0.04f}, 22 * side, look.ink);
  }
  AddBox(e, "Frown", &body, {0, -0.32f, -0.82f}, {0.7f, 0.1f, 0.04f}, look.ink);
}

void BuildGrin(engine::Engine& e, GameObject& root, const CloudLook& look, G05_EnemyScript& cloud) {
  GameObject& grin = e.CreateObject("Grin", &root);
  // Lies in front of the frown, at z -0.87 against -0.82, and is larger, so showing the grin
  // covers the frown without having to hide it.
  grin.transform().SetLocalPosition({0, -0.34f, -0.87f});
  AddBox(e, "Teeth", &grin, {0, 0, 0}, {1.3f, 0.36f, 0.04f}, look.grin);
  // The gaps fall at x = -0.39, -0.13, 0.13 and 0.39, which cuts the 1.3-wide strip into five
  // teeth spaced 0.26 apart.
  for (int i = 0; i < 4; ++i)
    AddBox(e, "Gap", &grin, {-0.39f + 0.26f * i, 0, -0.03f}, {0.04f, 0.36f, 0.02f}, look.ink);
  // Hidden until a strike, or until the run ends while this cloud is charging.
  grin.SetActive(false);
  cloud.childObjSmile = &grin;
}

void BuildCore(engine::Engine& e, GameObject& root, const CloudLook& look, G05_EnemyScript& cloud) {
  GameObject& core = e.CreateObject("Core", &root);
  // Only the z of this position is animated: MovementsZ keeps x and y, so the core stays below the
  // belly as it pulses.
  core.transform().SetLocalPosition({0, -0.95f, 0});
  const Vec3 lumps[] = {{0, 0, 0}, {-0.45f, 0.05f, 0}, {0.45f, -0.05f, 0}, {0, -0.3f, 0}};
  const float sizes[] = {0.6f, 0.38f, 0.42f, 0.3f};
  for (int i = 0; i < 4; ++i) {
    GameObject& lump = AddBox(e, "Spark", &core, lumps[i], Vec3(sizes[i]), look.core);
    // Bright in front of the cloud, violet behind it: the core flickers as it pulses.
    auto& tint = lump.AddComponent<G05_Cloud>();
    tint.startColor = Color::Hex(0xFFFFFF);
    tint.destColor = Color::Hex(0xFFC22E);
    // Depth distances of 3 and more all give destColor; at 1.5 the tint is halfway between the two
    // colours.
    tint.maxCameraDistance = 3;
  }
  cloud.objCore = &core;
}

void BuildGlows(engine::Engine& e, GameObject& root, const CloudLook& look, G05_EnemyScript& cloud) {
  // Arcs around the cloud that spread out as the charge builds.
  GameObject& charge = e.CreateObject("Charge Glow", &root);
  charge.transform().SetLocalPosition({0, 0.1f, 0.2f});
  for (int i = 0; i < 8; ++i) {
    // The half step of 22.5 degrees keeps arcs off the axes. The first lands at about (2.03, 0.59)
    // on an ellipse wider than it is tall, to suit the cloud's shape.
    const float a = (i * 45.f + 22.5f) * engine::kDeg2Rad;
    const Vec3 at{2.2f * std::cos(a), 1.55f * std::sin(a), -1.1f};
    // Neighbours lean 30 degrees to opposite sides, so the ring looks jagged: arc 0 is turned by
    // -7.5 degrees, arc 1 by 97.5.
    Tilted(e, "Arc", &charge, at, {0.14f, 0.6f, 0.06f}, i * 45.f + 22.5f + (i % 2 ? 30.f : -30.f), look.bolt);
  }
  // The 3 seconds here are a placeholder length, as the cloud's OnCreate sets the duration to the
  // manager's charge time. The pilot reads this tween's elapsed time to judge which cloud strikes
  // first, so it has to span the whole charge.
  auto build = engine::TweenDef::Scale({0.85f, 0.85f, 1}, {1.35f, 1.35f, 1}, 3);
  build.ease = engine::Ease::InQuad;
  build.playOnStart = false;
  cloud.scaleChargeTween = &charge.AddComponent<engine::Tween>(build);
  cloud.electricChargeObj = &charge;

  // The cloud's belly heats up to a hot yellow over the charge.
  GameObject& danger =
      AddBox(e, "Danger Glow", &root, {0, -0.7f, -0.02f}, {2.64f, 0.44f, 1.44f}, look.dangerGlow);
  // Lasts 0.75 of a 3-second charge, so the belly is at its hottest for the last 0.75 s. OnCreate
  // applies the same share to the actual charge time.
  auto fade = engine::TweenDef::Fade(0, 0.95f, 2.25f);
  fade.ease = engine::Ease::InQuad;
  fade.playOnStart = false;
  cloud.fadeTween = &danger.AddComponent<engine::Tween>(fade);
}

void BuildBolt(engine::Engine& e, GameObject& root, const CloudLook& look, G05_EnemyScript& cloud) {
  // The bolt runs along -x from the cloud, 5 units at scale 1: the distance to the ring's centre.
  GameObject& bolt = e.CreateObject("Lightning", &root);
  bolt.transform().SetLocalPosition({0, -0.2f, -1.2f});
  bolt.AddComponent<G05_Lightning>();
  // The art has its own object because the flicker tween animates scale, while G05_Lightning sets
  // rotation and scale on the parent. On one object the flicker would overwrite the stretch for a
  // distant bear.
  GameObject& art = e.CreateObject("Bolt Art", &bolt);
  // The zigzag starts and ends at y = 0, so its tip lies on the line that G05_Lightning turns
  // towards the bear.
  const engine::Vec2 pts[] = {{0, 0},        {-1.0f, 0.45f}, {-1.8f, -0.35f},
                              {-2.9f, 0.4f}, {-3.7f, -0.3f}, {-5.0f, 0}};
  for (int i = 0; i + 1 < 6; ++i) {
    const engine::Vec2 a = pts[i], b = pts[i + 1];
    const engine::Vec2 mid = (a + b) * 0.5f, d = b - a;
    // The extra 0.1 makes neighbouring segments overlap and closes the corners. The first segment,
    // from (0, 0) to (-1, 0.45), is about 1.10 long, so its box is 1.20 long, centred at (-0.5,
    // 0.225) and turned by about 156 degrees.
    const float len = glm::length(d) + 0.1f, deg = std::atan2(d.y, d.x) * engine::kRad2Deg;
    Tilted(e, "Glow", &art, {mid.x, mid.y, 0.05f}, {len, 0.55f, 0.02f}, deg, look.boltGlow);
    Tilted(e, "Stroke", &art, {mid.x, mid.y, 0}, {len, 0.2f, 0.02f}, deg, look.bolt);
  }
  // Only y changes, so the flicker alters the bolt's thickness and never its reach.
  auto flicker = engine::TweenDef::Scale({1, 0.35f, 1}, {1, 1.4f, 1}, 0.06f);
  flicker.loops = 12;
  flicker.loopType = engine::LoopType::Yoyo;
  flicker.ease = engine::Ease::Linear;
  flicker.playOnStart = false;
  cloud.lightningTween = &art.AddComponent<engine::Tween>(flicker);
  // Has to be inactive before the strike, since becoming active is what triggers the aiming.
  bolt.SetActive(false);
  cloud.lightningObj = &bolt;
}

// Everything comes from one burst of 28 particles at time 0, as the continuous rate is 0. It must
// not play on awake, because Charge_Exit starts it when a charge ends.
void BuildBurst(engine::Engine& e, GameObject& root, G05_EnemyScript& cloud) {
  GameObject& burst = e.CreateObject("Cloud Hit Effect", &root);
  burst.AddComponent<engine::ParticleSystem>(
      engine::ParticleSystemDef{.duration = 0.2f,
                                .looping = false,
                                .playOnAwake = false,
                                .lifetime = {0.35f, 0.7f},
                                .startSpeed = {3, 8},
                                .startSize = {0.3f, 0.65f},
                                .startColor = Color::Hex(0xE6E0FF),
                                .rateOverTime = 0,
                                .bursts = {{0, 28}},
                                .shape = engine::EmitShape::Sphere,
                                .radius = 0.6f,
                                .sizeOverLife = {{0, 1}, {1, 0.2f}},
                                .colorOverLife = {{0, Color::White()}, {1, Color::Hex(0xFFFFFF, 0)}}});
  cloud.cloudHitEffect = &burst;
}

}  // namespace

engine::Prefab Game05Cloud() {
  // The builder captures this pointer, so the materials are made once and live as long as some
  // copy of the prefab's builder does.
  auto look = std::make_shared<CloudLook>();
  return engine::Prefab{[look](engine::Engine& e) -> GameObject& {
    GameObject& root = e.CreateObject("Enemy Cloud");
    // A trigger reports the bear's touch without pushing it away. It sits on the root beside the
    // script that handles the touch.
    root.AddComponent<engine::CircleCollider2D>(
        engine::CircleCollider2DDef{.radius = 1.3f, .isTrigger = true});
    // Added before the parts are built, because the builders below write their objects into its
    // fields.
    auto& cloud = root.AddComponent<G05_EnemyScript>();
    BuildBody(e, root, *look);
    BuildGrin(e, root, *look, cloud);
    BuildCore(e, root, *look, cloud);
    BuildGlows(e, root, *look, cloud);
    BuildBolt(e, root, *look, cloud);
    BuildBurst(e, root, cloud);
    return root;
  }};
}

// The uniform scale s fits the skeleton to the bear; all positions below are in unscaled units.
// The result is returned inactive, so the caller decides when to show it.
GameObject& BuildGame05Bones(engine::Engine& e, GameObject& parent, float s) {
  const auto bone = FlatMaterial(Color::Hex(0xF7F4FF), true);
  const auto socket = FlatMaterial(Color::Hex(0x231B3A), true);
  const auto aura = FlatMaterial(Color::Hex(0x7FE3FF, 0.55f), true, true);
  GameObject& bones = e.CreateObject("Bear Bones", &parent);
  bones.transform().SetLocalScale({s, s, s});
  // A glowing silhouette with the skeleton inside, as an X-ray flash shows it.
  AddBox(e, "Aura Body", &bones, {0, -0.15f, 0.05f}, {1.15f, 1.15f, 0.05f}, aura);
  // The aura lies at z 0.05 and the bones at -0.1, so the bones are drawn in front of the glow.
  AddBox(e, "Aura Head", &bones, {0, 0.75f, 0.05f}, {1.15f, 1.0f, 0.05f}, aura);
  GameObject& skull = AddBox(e, "Skull", &bones, {0, 0.78f, -0.1f}, {0.82f, 0.7f, 0.1f}, bone);
  for (float side : {-1.f, 1.f}) {
    AddBox(e, "Socket", &skull, {0.2f * side, 0.06f, -0.06f}, {0.22f, 0.22f, 0.02f}, socket);
    AddBox(e, "Ear Bone", &bones, {0.36f * side, 1.2f, -0.1f}, {0.18f, 0.18f, 0.08f}, bone);
    // The tilt follows the side, so the lower ends of both arms swing outwards. The knuckle is a
    // child of the arm and takes on its tilt.
    GameObject& arm =
        Tilted(e, "Arm Bone", &bones, {0.62f * side, 0.0f, -0.1f}, {0.1f, 0.62f, 0.08f}, 18 * side, bone);
    AddBox(e, "Knuckle", &arm, {0, -0.32f, 0}, {0.18f, 0.12f, 0.06f}, bone);
    AddBox(e, "Leg Bone", &bones, {0.27f * side, -0.78f, -0.1f}, {0.1f, 0.42f, 0.08f}, bone);
  }
  AddBox(e, "Jaw", &skull, {0, -0.27f, -0.06f}, {0.4f, 0.08f, 0.02f}, socket);
  AddBox(e, "Spine", &bones, {0, -0.15f, -0.1f}, {0.12f, 0.95f, 0.08f}, bone);
  // The ribs narrow downwards, with widths 0.78, 0.66 and 0.54 at heights 0.15, -0.07 and -0.29,
  // all within the spine's length.
  for (int i = 0; i < 3; ++i)
    AddBox(e, "Rib", &bones, {0, 0.15f - 0.22f * i, -0.1f}, {0.78f - 0.12f * i, 0.08f, 0.08f}, bone);
  AddBox(e, "Pelvis", &bones, {0, -0.6f, -0.1f}, {0.5f, 0.14f, 0.08f}, bone);
  bones.SetActive(false);
  return bones;
}

GameObject& BuildGame05LightningHit(engine::Engine& e, GameObject& parent) {
  GameObject& hit = e.CreateObject("Lightning Hit Effect", &parent);
  // Sparks start with 60 at once, and 70 per second over 0.9 s add about 63 more. The last ones
  // can outlive the emission by 0.6 s, so the effect needs up to 1.5 s to clear.
  hit.AddComponent<engine::ParticleSystem>(
      engine::ParticleSystemDef{.duration = 0.9f,
                                .looping = false,
                                .lifetime = {0.3f, 0.6f},
                                .startSpeed = {4, 11},
                                .startSize = {0.16f, 0.4f},
                                .startColor = Color::Hex(0xFFF27A),
                                .rateOverTime = 70,
                                .bursts = {{0, 60}},
                                .shape = engine::EmitShape::Sphere,
                                .radius = 0.5f,
                                .sizeOverLife = {{0, 1}, {1, 0.3f}},
                                .colorOverLife = {{0, Color::White()}, {1, Color::Hex(0xFFFFFF, 0)}}});
  hit.SetActive(false);
  return hit;
}

// The first and last keys of each moving track are equal, so the half-second loop closes without a
// jump. The arms mirror each other, while the legs swap their angles and kick in turn.
engine::ClipPtr Game05FlyClip() {
  using engine::Interpolation;
  auto c = std::make_shared<engine::AnimationClip>("G05_Fly", engine::WrapMode::Loop, 0.5f);
  c->Euler("Arm_L", {{0, {0, 0, -40}}, {0.25f, {0, 0, -115}}, {0.5f, {0, 0, -40}}}, Interpolation::Smooth);
  c->Euler("Arm_R", {{0, {0, 0, 40}}, {0.25f, {0, 0, 115}}, {0.5f, {0, 0, 40}}}, Interpolation::Smooth);
  c->Euler("Leg_L", {{0, {12, 0, 0}}, {0.25f, {-8, 0, 0}}, {0.5f, {12, 0, 0}}}, Interpolation::Smooth);
  c->Euler("Leg_R", {{0, {-8, 0, 0}}, {0.25f, {12, 0, 0}}, {0.5f, {-8, 0, 0}}}, Interpolation::Smooth);
  c->Position("", {{0, {0, 0, 0}}, {0.25f, {0, 0.12f, 0}}, {0.5f, {0, 0, 0}}}, Interpolation::Smooth);
  // Both clips set both faces, so changing from one clip to the other cannot leave two faces
  // showing or none.
  c->Active("Head/Face", {{0, true}});
  c->Active("Head/FaceSad", {{0, false}});
  return c;
}

engine::ClipPtr Game05SadFaceClip() {
  using engine::Interpolation;
  // Clamping holds the last pose, so the bear keeps its arms and head hanging once the 0.9 s are
  // over.
  auto c = std::make_shared<engine::AnimationClip>("G05_SadFace", engine::WrapMode::ClampForever, 0.9f);
  // Arms still jolting from the shock, then hanging.
  c->Euler("Arm_L", {{0, {0, 0, -150}}, {0.1f, {0, 0, -120}}, {0.2f, {0, 0, -155}}, {0.9f, {0, 0, -12}}},
           Interpolation::Smooth);
  c->Euler("Arm_R", {{0, {0, 0, 150}}, {0.1f, {0, 0, 120}}, {0.2f, {0, 0, 155}}, {0.9f, {0, 0, 12}}},
           Interpolation::Smooth);
  c->Euler("Head", {{0, {0, 0, 0}}, {0.9f, {16, 0, 8}}}, Interpolation::Smooth);
  // A single key at zero cancels the height that the flying clip's bob may have left behind.
  c->Position("", {{0, {0, 0, 0}}});
  c->Active("Head/Face", {{0, false}});
  c->Active("Head/FaceSad", {{0, true}});
  return c;
}

void BuildGame05Sky(engine::Engine& e) {
  struct Bank {
    Vec3 pos;
    float size;
  };
  // Banks behind the ring, from near (darker) to far (lost in the haze).
  const Bank banks[] = {{{-8.0f, 9.0f, 10}, 1.0f},  {{8.0f, 7.5f, 13}, 1.1f},   {{-9.5f, -3.0f, 14}, 1.1f},
                        {{9.5f, 1.0f, 17}, 1.3f},   {{-3.5f, 15.0f, 22}, 1.6f}, {{6.0f, 16.0f, 28}, 1.9f},
                        {{-13.f, 6.0f, 30}, 1.8f},  {{13.f, -7.0f, 32}, 1.9f},  {{0, 22.0f, 42}, 2.4f},
                        {{-15.f, -12.f, 38}, 2.2f}, {{3.f, -16.f, 36}, 2.0f}};
  const Vec3 puffs[] = {{0, 0, 0}, {0.4f, 0.75f, 0.2f}};
  const Vec3 puffSizes[] = {{4.6f, 1.6f, 2}, {2.6f, 1.8f, 1.6f}};
  const auto mat = FlatMaterial(Color::Hex(0x6B6388));
  GameObject& sky = e.CreateObject("Storm Sky");
  int n = 0;
  for (const Bank& b : banks) {
    GameObject& bank = e.CreateObject("Cloud Bank", &sky);
    bank.transform().SetLocalPosition(b.pos);
    // The scale also applies to the puffs' offsets, so a bank keeps its shape: at size 2.4 the
    // 4.6-wide puff becomes about 11 wide and the upper one sits 1.8 higher.
    bank.transform().SetLocalScale(Vec3(b.size));
    for (int i = 0; i < 2; ++i) {
      GameObject& puff = AddBox(e, "Puff", &bank, puffs[i], puffSizes[i], mat);
      auto& tint = puff.AddComponent<G05_Cloud>();
      tint.startColor = Color::Hex(0x625B80);
      tint.destColor = Color::Hex(0x9E97BA);
      // Nearer banks stay close to the dark startColor and the haze grows with depth: a puff 25
      // units from the camera in z is halfway to destColor.
      tint.maxCameraDistance = 50;
    }
    // Only the first bank carries the distance meter.
    if (n++ == 0) bank.AddComponent<G05_DebugGetCloudDistance>();
  }
  // A floor of cloud far below the ring.
  GameObject& floor = e.CreateObject("Cloud Floor", &sky);
  floor.transform().SetLocalPosition({0, -29, 34});
  for (int i = 0; i < 6; ++i) {
    // Centres run from -25 to 25 in steps of 10 and each puff is 11 wide, so neighbours overlap by
    // 1 and leave no gap. The remainders vary height, depth and thickness to break up the row.
    const float x = -25.f + 10.f * i;
    GameObject& puff =
        AddBox(e, "Puff", &floor, {x, (i % 3) * 0.8f, (i % 2) * 3.f}, {11.f, 3.f + (i % 2), 9.f}, mat);
    auto& tint = puff.AddComponent<G05_Cloud>();
    tint.startColor = Color::Hex(0x4A4466);
    tint.destColor = Color::Hex(0x9A93B6);
    tint.maxCameraDistance = 50;
  }
}

}  // namespace moxel
