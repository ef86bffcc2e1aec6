/*
 * Makes Game 2's figures, effects and backdrop from boxes, spheres, small painted textures and
 * particle settings. The parrot, bubble, burst, orbit and sky are built straight into the scene,
 * while shots and their hit effect come back as prefabs that build a new object when run. A shot's
 * materials and meshes are made once, outside the lambda, and shared by the shots it builds. Names
 * and scale tie the pieces to other code: clips reach the wings by path, the pilot finds shots by
 * object name, and the burst takes its size from the bubble's scale.
 */
#include "game/games/game2/game02_props.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/destroy_self.h"
#include "game/content/shapes/moxel_shapes.h"
#include "game/games/game2/g02_burst_effect.h"
#include "game/games/game2/projectile.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::WrapMode;

namespace {

// Particles fade to a transparent white, not to black.
constexpr Color kFaded{1, 1, 1, 0};

// Tests the centre of each pixel against the circle, which gives a hard edge. The loops stay
// inside the texture, so a disc that reaches past the border is simply cut off there.
void Disc(engine::Texture& t, float cx, float cy, float r, Color c) {
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) t.SetPixel(x, y, c);
    }
}

// The lower half of a ring: a closed, smiling eyelid.
void Lid(engine::Texture& t, float cx, float cy, float r, float width, Color c) {
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Rows count downwards, so dy >= 0 keeps the lower half. With r = 7 and width = 3, the
      // pixels between 5.5 and 8.5 from the centre are painted.
      if (dy >= 0 && std::abs(d - r) <= width * 0.5f) t.SetPixel(x, y, c);
    }
}

// Adds a box turned about z to a mesh of many: still scenery is drawn as one mesh per colour.
void AppendBox(engine::Mesh& into, Vec3 centre, Vec3 size, float zDegrees) {
  const auto box = engine::Mesh::Box(size);
  const engine::Quat turn = engine::FromEuler(0, 0, zDegrees);
  // Taken before the new vertices go in, since the box's own indices count from 0: in a mesh that
  // already holds 48 vertices, its index 5 becomes 53. Indices have 16 bits, so one mesh can
  // address 65,536 vertices at most. The bounds are left alone; callers recalculate them once
  // after the last box.
  const auto base = static_cast<uint16_t>(into.positions.size());
  for (size_t i = 0; i < box->positions.size(); ++i) {
    into.positions.push_back(centre + turn * box->positions[i]);
    // Normals are turned but not shifted, because they are directions.
    into.normals.push_back(turn * box->normals[i]);
    into.uvs.push_back(box->uvs[i]);
  }
  for (uint16_t i : box->indices) into.indices.push_back(static_cast<uint16_t>(base + i));
}

// Replaces the local rotation and hands back the same object, so a call to AddBox can be wrapped
// in place.
GameObject& Turned(GameObject& o, Vec3 euler) {
  o.transform().SetLocalEulerAngles(euler);
  return o;
}

engine::GameObject& Sphere(engine::Engine& e, const char* name, GameObject* parent, Vec3 pos, float radius,
                           const engine::MaterialPtr& mat, int rings = 10, int segments = 16) {
  GameObject& o = e.CreateObject(name, parent);
  o.transform().SetLocalPosition(pos);
  o.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(radius, rings, segments), mat);
  return o;
}

}  // namespace

// Both faces have the same size and the same cheeks, so one can take the other's place on the
// parrot without moving anything. The pixels around the features stay clear and let the head show
// through.
engine::TexturePtr Game02ParrotFace(bool awake) {
  auto t = std::make_shared<engine::Texture>(64, 48, Color::Clear());
  const Color ink = Color::Hex(0x2B1E3A), white = Color::White(), cheek = Color::Hex(0xFF9FB8, 0.9f);
  if (awake) {
    Disc(*t, 18, 20, 9, white);
    Disc(*t, 46, 20, 9, white);
    // Order matters here: the pupils cover part of the whites and the glints part of the pupils.
    // The pupils sit one pixel towards the beak, while both glints lie two pixels to the same
    // side, as from one light.
    Disc(*t, 19, 21, 5.5f, ink);
    Disc(*t, 45, 21, 5.5f, ink);
    Disc(*t, 21, 18, 2, white);
    Disc(*t, 47, 18, 2, white);
  } else {
    Lid(*t, 18, 20, 7, 3, ink);
    Lid(*t, 46, 20, 7, 3, ink);
  }
  Disc(*t, 8, 34, 5, cheek);
  Disc(*t, 56, 34, 5, cheek);
  t->wrap = engine::Texture::Wrap::Clamp;
  t->SetName(awake ? "ParrotAwake" : "ParrotAsleep");
  return t;
}

// The root carries the Animation, and the Model child carries the scale and the tilt. The clips
// address parts by path from the root, such as "Model/Wing_L", so renaming or moving a part means
// changing its path in the clips too.
GameObject& BuildGame02Parrot(engine::Engine& e, const engine::MaterialPtr& faceMaterial) {
  const auto green = FlatMaterial(Color::Hex(0x5CCB7E)), light = FlatMaterial(Color::Hex(0x7EDC97)),
             wing = FlatMaterial(Color::Hex(0x3C9F68)), tip = FlatMaterial(Color::Hex(0x4C8DF0)),
             belly = FlatMaterial(Color::Hex(0xFFE07A)), beak = FlatMaterial(Color::Hex(0xFFA23E)),
             crest = FlatMaterial(Color::Hex(0xFF6B7A));
  GameObject& root = e.CreateObject("Parroto");
  GameObject& model = e.CreateObject("Model", &root);
  model.transform().SetLocalScale({1.25f, 1.25f, 1.25f});
  AddBox(e, "Body", &model, {0, -0.15f, 0}, {0.9f, 1.0f, 0.8f}, green);
  AddBox(e, "Belly", &model, {0, -0.25f, 0.41f}, {0.62f, 0.62f, 0.06f}, belly);
  AddBox(e, "Head", &model, {0, 0.65f, 0.05f}, {0.82f, 0.76f, 0.76f}, light);
  GameObject& face = e.CreateObject("Face", &model);
  // The head's front lies at z 0.43, so the face floats 0.005 before it and the two surfaces don't
  // coincide. The half turn points the quad towards +z, the side of beak and belly.
  face.transform().SetLocalPosition({0, 0.68f, 0.435f});
  face.transform().SetLocalEulerAngles({0, 180, 0});
  // Uses the caller's material as it is, so whoever keeps that pointer can change the face later
  // without searching for this object.
  face.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad({0.74f, 0.55f}), faceMaterial);
  AddBox(e, "Beak", &model, {0, 0.55f, 0.55f}, {0.3f, 0.24f, 0.32f}, beak);
  AddBox(e, "Beak Low", &model, {0, 0.41f, 0.5f}, {0.22f, 0.12f, 0.2f}, beak);
  Turned(AddBox(e, "Crest", &model, {0, 1.1f, -0.05f}, {0.12f, 0.32f, 0.36f}, crest), {-20, 0, 0});
  Turned(AddBox(e, "Crest Back", &model, {0, 1.02f, -0.3f}, {0.1f, 0.24f, 0.28f}, crest), {-45, 0, 0});
  for (int side = -1; side <= 1; side += 2) {
    GameObject& w = e.CreateObject(side < 0 ? "Wing_L" : "Wing_R", &model);
    // The wing object is the shoulder joint, and the feathers hang below it. Turning it therefore
    // swings the wing from the shoulder instead of spinning it about its middle; side mirrors the
    // offsets.
    w.transform().SetLocalPosition({0.47f * side, 0.2f, -0.05f});
    AddBox(e, "Feathers", &w, {0.06f * side, -0.32f, 0}, {0.14f, 0.72f, 0.62f}, wing);
    AddBox(e, "Tip", &w, {0.06f * side, -0.74f, -0.05f}, {0.12f, 0.2f, 0.5f}, tip);
    AddBox(e, "Foot", &model, {0.2f * side, -0.72f, 0.12f}, {0.14f, 0.12f, 0.24f}, beak);
  }
  Turned(AddBox(e, "Tail", &model, {0, -0.62f, -0.55f}, {0.36f, 0.1f, 0.8f}, tip), {-35, 0, 0});
  Turned(AddBox(e, "Tail Red", &model, {0, -0.52f, -0.6f}, {0.22f, 0.1f, 0.7f}, crest), {-25, 0, 0});
  // The sleep bubble hangs at the beak.
  auto bubbleMat = FlatMaterial(Color::Hex(0xCDEBFF, 0.55f), false, true);
  Sphere(e, "Sleep Bubble", &model, {0.28f, 0.42f, 0.78f}, 0.22f, bubbleMat, 8, 12);
  // Asleep it breathes; awake it flaps.
  auto& anim = root.AddComponent<engine::Animation>();
  auto sleep = std::make_shared<engine::AnimationClip>("ParrotoSleep", WrapMode::Loop, 2.4f);
  // First and last keys are equal, so the loop closes without a jump; the same holds for the tilt
  // and the wing beats.
  sleep->Scale("Model/Body", {{0, {1, 1, 1}}, {1.2f, {1.05f, 0.97f, 1.05f}}, {2.4f, {1, 1, 1}}},
               engine::Interpolation::Smooth);
  sleep->Euler("Model", {{0, {8, 0, 0}}, {1.2f, {11, 0, 0}}, {2.4f, {8, 0, 0}}},
               engine::Interpolation::Smooth);
  anim.AddClip(sleep);
  auto fly = std::make_shared<engine::AnimationClip>("ParrotoFly", WrapMode::Loop, 0.28f);
  // The left wing turns to negative angles and the right one to positive, which lifts both
  // outwards from the body, from 10 to 75 degrees and back in 0.28 seconds.
  fly->Euler("Model/Wing_L", {{0, {0, 0, -10}}, {0.14f, {0, 0, -75}}, {0.28f, {0, 0, -10}}});
  fly->Euler("Model/Wing_R", {{0, {0, 0, 10}}, {0.14f, {0, 0, 75}}, {0.28f, {0, 0, 10}}});
  // The single key holds the model upright, in place of the forward tilt of 8 to 11 degrees that
  // the sleep clip gives it.
  fly->Euler("Model", {{0, {0, 0, 0}}});
  anim.AddClip(fly);
  return root;
}

// Everything is built for a sphere of radius 1 and sized by the root's scale. G02_BurstEffect
// relies on this when it reads the scale as the bubble's size: a radius of 2.5 makes a burst
// radius of 2.
GameObject& BuildGame02DefenseBubble(engine::Engine& e, float radius) {
  GameObject& bubble = e.CreateObject("Defense Bubble");
  bubble.SetTag("Target");
  bubble.transform().SetLocalScale({radius, radius, radius});
  bubble.AddComponent<engine::CircleCollider2D>(engine::CircleCollider2DDef{.radius = 1, .isTrigger = true});
  bubble.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(1, 14, 24),
                                            FlatMaterial(Color::Hex(0xBFD9FF, 0.26f), false, true));
  auto shine = FlatMaterial(Color::Hex(0xFFFFFF, 0.75f), true, true);
  // Both highlights lie about 1 from the centre, which is on the surface of the unit sphere, and
  // so they stay on the surface at whatever scale the root has.
  Turned(AddBox(e, "Shine", &bubble, {-0.5f, 0.52f, -0.7f}, {0.34f, 0.1f, 0.02f}, shine), {0, 0, 40});
  Turned(AddBox(e, "Shine Dot", &bubble, {-0.7f, 0.22f, -0.68f}, {0.09f, 0.09f, 0.02f}, shine), {0, 0, 40});
  return bubble;
}

// Adds the parts and the Animation to the object given, so the clip's paths start at the wings and
// don't depend on what that object is called.
void BuildGame02EnemyArt(engine::Engine& e, GameObject& art, const Game02EnemyLook& look) {
  const auto body = FlatMaterial(look.body), belly = FlatMaterial(look.belly),
             glow = FlatMaterial(look.glow, true), white = FlatMaterial(Color::White()),
             ink = FlatMaterial(Color::Hex(0x251833));
  AddBox(e, "Body", &art, {0, 0, 0}, {1.2f, 1.0f, 1.0f}, body);
  AddBox(e, "Belly", &art, {0, -0.22f, 0.5f}, {0.7f, 0.42f, 0.06f}, belly);
  for (int side = -1; side <= 1; side += 2) {
    // The layers step forward from the body's front at z 0.5: the eyes end at 0.55 and the pupils
    // at 0.58, so each shows in front of the one before.
    AddBox(e, "Eye", &art, {0.27f * side, 0.16f, 0.52f}, {0.34f, 0.34f, 0.06f}, white);
    AddBox(e, "Pupil", &art, {0.23f * side, 0.13f, 0.56f}, {0.15f, 0.17f, 0.04f}, ink);
    Turned(AddBox(e, "Brow", &art, {0.27f * side, 0.4f, 0.56f}, {0.38f, 0.09f, 0.05f}, ink),
           {0, 0, -18.f * side});
    Turned(AddBox(e, "Horn", &art, {0.38f * side, 0.62f, 0}, {0.18f, 0.34f, 0.18f}, belly),
           {0, 0, -20.f * side});
    GameObject& w = e.CreateObject(side < 0 ? "Wing_L" : "Wing_R", &art);
    // The joint sits on the body's side face (half of 1.2), and the membrane reaches outwards from
    // it, so the wing beats from its root.
    w.transform().SetLocalPosition({0.6f * side, 0.1f, -0.1f});
    AddBox(e, "Membrane", &w, {0.32f * side, 0, 0}, {0.64f, 0.1f, 0.55f}, belly);
  }
  AddBox(e, "Muzzle", &art, {0, -0.2f, 0.6f}, {0.32f, 0.26f, 0.26f}, glow);
  auto& anim = art.AddComponent<engine::Animation>();
  auto flap = std::make_shared<engine::AnimationClip>("EnemyFlap", WrapMode::Loop, 0.36f);
  // Opposite signs on the two sides move the wings together: both start low, are highest at 0.18
  // seconds and come down again.
  flap->Euler("Wing_L", {{0, {0, 0, 25}}, {0.18f, {0, 0, -25}}, {0.36f, {0, 0, 25}}},
              engine::Interpolation::Smooth);
  flap->Euler("Wing_R", {{0, {0, 0, -25}}, {0.18f, {0, 0, 25}}, {0.36f, {0, 0, -25}}},
              engine::Interpolation::Smooth);
  anim.AddClip(flap);
}

engine::ParticleSystemDef Game02ChargeEffect(const Game02EnemyLook& look, float charge) {
  return engine::ParticleSystemDef{.duration = charge,
                                   .looping = false,
                                   .playOnAwake = false,
                                   .lifetime = {kGame02ChargeLifetime, kGame02ChargeLifetime},
                                   .startSpeed = {0.3f, 1.4f},
                                   .startSize = {0.12f, 0.26f},
                                   .startColor = look.glow,
                                   .rateOverTime = 4,
                                   .bursts = {{charge - 0.75f, 6}, {charge - 0.5f, 10}, {charge - 0.25f, 16}},
                                   .shape = engine::EmitShape::Sphere,
                                   .radius = 0.75f,
                                   .sizeOverLife = {{0, 1}, {1, 0.2f}},
                                   .colorOverLife = {{0, Color::White()}, {1, kFaded}},
                                   .space = engine::SimulationSpace::Local,
                                   .maxParticles = 80};
}

engine::Prefab Game02Projectile(const Game02EnemyLook& look, float size, float speed,
                                std::shared_ptr<engine::AudioClip> sound) {
  // Made here and captured by value, so firing a shot creates no new materials or meshes for its
  // core and rays.
  const auto core = FlatMaterial(look.shot, true), ray = FlatMaterial(look.glow, true);
  const auto coreMesh = engine::Mesh::Box({size * 0.72f, size * 0.72f, size * 0.72f});
  const auto rayMesh = engine::Mesh::Box({size * 1.35f, size * 0.26f, size * 0.26f});
  const engine::Prefab hit = Game02HitEffect(look.glow);
  return engine::Prefab{[=](engine::Engine& e) -> GameObject& {
    // Game02Pilot looks for scene roots with exactly this name before it asks for the Projectile
    // component, so a renamed or parented shot would escape it.
    GameObject& root = e.CreateObject("Projectile");
    // First, so a muted game switches the source off before it could start.
    auto& p = root.AddComponent<Projectile>();
    p.speed = speed;
    p.hitEffect = hit;
    // Kinematic and without gravity, so neither falling nor collisions bend the shot's path, and
    // the trigger below reports contacts without pushing.
    root.AddComponent<engine::Body2D>(
        engine::Body2DDef{.type = engine::BodyType2D::Kinematic, .gravityScale = 0});
    root.AddComponent<engine::BoxCollider2D>(
        engine::BoxCollider2DDef{.size = {size, size}, .isTrigger = true});
    root.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.clip = sound, .playOnAwake = true});
    root.AddComponent<engine::MeshRenderer>(coreMesh, core);
    // Two bars crossed at 45 and 135 degrees make a four-pointed star. At 1.35 times the size they
    // stick out past the core of 0.72.
    for (float z : {0.f, 90.f}) {
      GameObject& r = e.CreateObject("Ray", &root);
      r.transform().SetLocalEulerAngles({0, 0, z + 45});
      r.AddComponent<engine::MeshRenderer>(rayMesh, ray);
    }
    GameObject& trail = e.CreateObject("Trail", &root);
    // At 24 particles a second living up to 0.35 seconds, about 9 exist at a time, so the limit of
    // 16 doesn't thin the trail.
    trail.AddComponent<engine::ParticleSystem>(
        engine::ParticleSystemDef{.duration = 1,
                                  .lifetime = {0.25f, 0.35f},
                                  .startSpeed = {0, 0.2f},
                                  .startSize = {size * 0.3f, size * 0.45f},
                                  .startColor = look.glow,
                                  .rateOverTime = 24,
                                  .shape = engine::EmitShape::Sphere,
                                  .sizeOverLife = {{0, 1}, {1, 0}},
                                  .colorOverLife = {{0, Color::White()}, {1, kFaded}},
                                  .maxParticles = 16});
    return root;
  }};
}

engine::Prefab Game02HitEffect(Color color) {
  return engine::Prefab{[color](engine::Engine& e) -> GameObject& {
    GameObject& o = e.CreateObject("Hit Effect");
    o.AddComponent<engine::ParticleSystem>(
        engine::ParticleSystemDef{.duration = 0.2f,
                                  .looping = false,
                                  .lifetime = {0.3f, 0.65f},
                                  .startSpeed = {4, 10},
                                  .startSize = {0.2f, 0.42f},
                                  .startColor = color,
                                  .rateOverTime = 0,
                                  .bursts = {{0, 30}},
                                  .shape = engine::EmitShape::Sphere,
                                  .sizeOverLife = {{0, 1}, {1, 0.3f}},
                                  .colorOverLife = {{0, Color::White()}, {1, kFaded}}});
    // A quick white flash at the heart of the sparks.
    GameObject& flash = e.CreateObject("Flash", &o);
    flash.AddComponent<engine::ParticleSystem>(
        engine::ParticleSystemDef{.duration = 0.1f,
                                  .looping = false,
                                  .lifetime = {0.12f, 0.2f},
                                  .startSpeed = {0.5f, 2},
                                  .startSize = {0.5f, 0.8f},
                                  .startColor = Color::White(),
                                  .rateOverTime = 0,
                                  .bursts = {{0, 6}},
                                  .shape = engine::EmitShape::Sphere,
                                  .sizeOverLife = {{0, 1}, {1, 1.6f}},
                                  .colorOverLife = {{0, Color::White()}, {1, kFaded}}});
    // The scale stays at 1 throughout, so the clip changes nothing to see and contributes just its
    // length. Its 0.7 seconds outlast the sparks, which all start at once and live 0.65 at most.
    auto life = std::make_shared<engine::AnimationClip>("HitLife", WrapMode::Once, 0.7f);
    life->Scale("", {{0, {1, 1, 1}}, {0.7f, {1, 1, 1}}});
    o.AddComponent<engine::Animation>().AddClip(life);
    o.AddComponent<DestroySelf>();
    return o;
  }};
}

// The effect is an object of its own and not a child of the bubble, since it has to be there after
// the bubble is gone. G02_BurstEffect starts the particles, which is why they don't play on awake,
// and it overwrites the radius of 2 just before. The two bursts total 100 particles, within the
// limit of 120.
GameObject& BuildGame02BurstEffect(engine::Engine& e, GameObject& bubble) {
  GameObject& o = e.CreateObject("Bubble Burst");
  o.AddComponent<engine::ParticleSystem>(
      engine::ParticleSystemDef{.duration = 0.3f,
                                .looping = false,
                                .playOnAwake = false,
                                .lifetime = {0.5f, 1.1f},
                                .startSpeed = {3, 10},
                                .startSize = {0.16f, 0.42f},
                                .startColor = Color::Hex(0xD8EEFF),
                                .gravity = 7,
                                .rateOverTime = 0,
                                .bursts = {{0, 70}, {0.1f, 30}},
                                .shape = engine::EmitShape::Sphere,
                                .radius = 2,
                                .sizeOverLife = {{0, 1}, {1, 0.4f}},
                                .colorOverLife = {{0, Color::White()}, {0.7f, Color::White()}, {1, kFaded}},
                                .maxParticles = 120});
  o.AddComponent<G02_BurstEffect>().watched = &bubble;
  return o;
}

void BuildGame02Orbit(engine::Engine& e, float radius) {
  GameObject& ring = e.CreateObject("Orbit");
  auto mesh = std::make_shared<engine::Mesh>();
  constexpr int kDots = 40;
  for (int i = 0; i < kDots; ++i) {
    // Forty dots stand 9 degrees apart. Each is turned by its own angle plus 45 degrees, so a
    // corner points away from the centre all round the ring: dot 0 is turned by 45, dot 10, at the
    // top, by 135.
    const float a = 2 * engine::kPi * static_cast<float>(i) / kDots;
    // At z 0.6 the dots lie behind the plane z = 0 in which the bear circles, so they don't cut
    // through its path.
    AppendBox(*mesh, {std::cos(a) * radius, std::sin(a) * radius, 0.6f}, {0.14f, 0.14f, 0.14f},
              a * engine::kRad2Deg + 45);
  }
  mesh->RecalculateBounds();
  ring.AddComponent<engine::MeshRenderer>(mesh, FlatMaterial(Color::Hex(0xFFFFFF, 0.3f), true, true));
}

void BuildGame02Sky(engine::Engine& e) {
  GameObject& sky = e.CreateObject("Night Sky");
  // The moon: crossed slabs round it off; darker dents are its craters.
  GameObject& moon = e.CreateObject("Moon", &sky);
  // The star loop below repeats 20 and 34 to keep its stars off the moon; move both together.
  moon.transform().SetLocalPosition({20, 34, 95});
  const auto moonLight = FlatMaterial(Color::Hex(0xFFF4C8), true),
             crater = FlatMaterial(Color::Hex(0xF1DF9E), true);
  AddBox(e, "Core", &moon, {0, 0, 0}, {9, 9, 2}, moonLight);
  // The two crossing slabs sit 0.2 further back than the core, so their front faces don't coincide
  // with its face, while the craters rest on the core's front at z -1.
  AddBox(e, "Wide", &moon, {0, 0, 0.2f}, {11, 6, 2}, moonLight);
  AddBox(e, "Tall", &moon, {0, 0, 0.2f}, {6, 11, 2}, moonLight);
  AddBox(e, "Crater", &moon, {-2, 1.5f, -1.1f}, {2, 2, 0.2f}, crater);
  AddBox(e, "Crater", &moon, {1.8f, -1.6f, -1.1f}, {1.4f, 1.4f, 0.2f}, crater);
  AddBox(e, "Crater", &moon, {2.2f, 2.4f, -1.1f}, {0.9f, 0.9f, 0.2f}, crater);
  // Stars, the same pattern every night.
  engine::Random scatter(20262);
  const Color starColours[] = {Color::Hex(0xFFFFFF), Color::Hex(0xFFF1B0), Color::Hex(0xD6CCFF)};
  // One mesh per colour lets three renderers draw all the stars.
  std::shared_ptr<engine::Mesh> starMeshes[3];
  for (auto& m : starMeshes) m = std::make_shared<engine::Mesh>();
  for (int i = 0; i < 70; ++i) {
    // All five values are drawn before a star can be skipped, so changing the area kept clear for
    // the moon leaves the other stars where they are. Adding, dropping or reordering a draw would
    // shift the whole pattern.
    const float x = scatter.Range(-75.f, 75.f);
    const float y = scatter.Range(-70.f, 120.f);
    const float z = scatter.Range(100.f, 130.f);
    const float size = scatter.Range(0.3f, 0.9f);
    // Indexes the three meshes and colours, so it has to stay within 0 to 2.
    const int tint = scatter.Range(0, 3);
    if (std::abs(x - 20) < 9 && std::abs(y - 34) < 9) continue;  // not on the moon
    AppendBox(*starMeshes[tint], {x, y, z}, {size, size, size}, 45);
  }
  for (int i = 0; i < 3; ++i) {
    // Needed once the last star is in, as AppendBox adds vertices without touching the bounds.
    starMeshes[i]->RecalculateBounds();
    e.CreateObject("Stars", &sky)
        .AddComponent<engine::MeshRenderer>(starMeshes[i], FlatMaterial(starColours[i], true));
  }
  // Soft clouds along the bottom and one drifting past the moon.
  const auto cloud = FlatMaterial(Color::Hex(0x4E418F)), cloudLight = FlatMaterial(Color::Hex(0x594C9C));
  struct Puff {
    Vec3 pos, size;
    bool light;
  };
  // Tall enough to run off the bottom of any display.
  const Puff puffs[] = {{{-26, -61, 60}, {22, 30, 8}, false}, {{-12, -63, 58}, {18, 31, 8}, true},
                        {{6, -62, 62}, {24, 30, 8}, false},   {{24, -64, 57}, {20, 32, 8}, true},
                        {{-19, -48, 64}, {9, 5, 6}, true},    {{16, -49, 65}, {11, 5, 6}, false}};
  GameObject& clouds = e.CreateObject("Clouds", &sky);
  for (const Puff& p : puffs) AddBox(e, "Cloud", &clouds, p.pos, p.size, p.light ? cloudLight : cloud);
}

}  // namespace moxel
