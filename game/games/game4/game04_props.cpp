/*
 * Builds the pieces of game 4 from plain boxes, together with the obstacles' colliders and two
 * clips for the bear. The two prefab functions create their materials once and return a builder
 * that captures them, so the objects made later share them; the sky is built on the spot instead.
 * Gap, beams and walls take their sizes from the same tuning, which keeps art and colliders in
 * step. Clouds and planets stand in the world and are passed by the climb, while the stars hang on
 * the frame and travel with it.
 */
#include "game/games/game4/game04_props.h"

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/content/shapes/moxel_shapes.h"
#include "game/games/game4/g04_world.h"
#include "game/games/game4/game04_scene.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::Vec3;

namespace {

struct HalfLook {
  MaterialPtr beam, beamDark, spike;
};

// A beam reaching from the gap's edge outward along dir: one dark box banded with light blocks,
// spiked toward the gap. Few boxes: four pairs of these move every frame.
void HalfArt(engine::Engine& e, GameObject& half, float dir, float length, float band, const HalfLook& look) {
  // With a length of 12 the left half (dir -1) gets +6 and the right half -6, so adding dir times
  // a distance leads away from the gap on either side.
  const float inner = -dir * length / 2;  // the gap's edge in the half's own units
  AddBox(e, "Beam", &half, {0, 0, 0}, {length, band, 2.3f}, look.beamDark);
  // At a band of 1.2 the blocks are centred 0.6, 3.24 and 5.88 from the edge, the first one flush
  // with it. They are slightly taller and deeper than the dark box so that their top, bottom and
  // front faces do not coincide with its own.
  for (int i = 0; i < 3; ++i)
    AddBox(e, "Band", &half, {inner + dir * (0.5f * band + i * 2.2f * band), 0, 0},
           {band, band * 1.04f, 2.4f}, look.beam);
  // Teeth along the top and bottom faces, and a big one at the end that meets the gap.
  for (int i = 0; i < 3; ++i) {
    for (float side : {-1.f, 1.f}) {
      // Centred on the beam's face and turned 45 degrees, the box shows as a triangle about 0.3
      // high; its other half is sunk in the beam.
      GameObject& t = AddBox(e, "Tooth", &half, {inner + dir * (1.1f + i * 1.6f), side * band * 0.5f, 0},
                             {0.42f, 0.42f, 1.6f}, look.spike);
      t.transform().SetLocalEulerAngles({0, 0, 45});
    }
  }
  GameObject& tip = AddBox(e, "Tip", &half, {inner, 0, 0}, {0.8f, 0.8f, 2.0f}, look.spike);
  tip.transform().SetLocalEulerAngles({0, 0, 45});
}

}  // namespace

engine::Prefab Game04ObstaclePair(const Game04Tuning& tune) {
  const HalfLook look{FlatMaterial(Color::Hex(0xF0506A)), FlatMaterial(Color::Hex(0xB82A4E)),
                      FlatMaterial(Color::Hex(0xFFE3EA))};
  const MaterialPtr gold = FlatMaterial(Color::Hex(0xFFD65A), true);
  const MaterialPtr glow = FlatMaterial(Color::Hex(0xFFE9A0), true);
  const float gap = tune.gapWidth, band = tune.bandHeight, length = tune.halfLength;
  // The builder captures plain copies and not the tuning reference, so the prefab can outlive the
  // tuning it was made from.
  return engine::Prefab{[=](engine::Engine& e) -> GameObject& {
    // Game04Pilot takes the gap's size from this object's box collider, so a second one here would
    // make that lookup ambiguous.
    GameObject& root = e.CreateObject("Obstacle Pair");
    // The gap trigger: the only box collider of the root.
    root.AddComponent<engine::BoxCollider2D>(
        engine::BoxCollider2DDef{.size = {gap, band}, .isTrigger = true});
    auto& swing = root.AddComponent<G04_ObstacleObjScript>();
    for (float dir : {-1.f, 1.f}) {
      GameObject& half = e.CreateObject(dir < 0 ? "Left Half" : "Right Half", &root);
      half.SetTag("Obstacle");
      // For a gap of 9 and a length of 12 the centre lies 10.5 out. The half then spans 4.5 to
      // 16.5, and while the pair is centred its outer end is buried in the wall that starts at 10.
      half.transform().SetLocalPosition({dir * (gap / 2 + length / 2), 0, 0});
      half.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {length, band}});
      HalfArt(e, half, dir, length, band, look);
    }
    // The way through: a golden diamond between two small lamps, shrinking away once passed.
    GameObject& marker = e.CreateObject("Gap", &root);
    GameObject& diamond = AddBox(e, "Diamond", &marker, {0, 0, -0.4f}, {0.8f, 0.8f, 0.8f}, gold);
    diamond.transform().SetLocalEulerAngles({0, 0, 45});
    for (float side : {-1.f, 1.f})
      AddBox(e, "Lamp", &marker, {side * (gap / 2 - 1.2f), 0, 0}, {0.3f, 0.3f, 0.3f}, glow);
    // InQuad starts slowly: halfway through the 0.35 seconds the scale is still 0.75. The tween
    // must not play on start, or the marker would vanish before the bear gets there.
    auto pop = engine::TweenDef::Scale({1, 1, 1}, {0, 0, 0}, 0.35f);
    pop.ease = engine::Ease::InQuad;
    pop.playOnStart = false;
    swing.objBetweenObstacles = &marker.AddComponent<engine::Tween>(pop);
    GameObject& stars = e.CreateObject("Stars", &root);
    // With a rate of 0 the stars come only from the burst of 18 at time 0, so one play gives one
    // puff.
    swing.starParticles = &stars.AddComponent<engine::ParticleSystem>(
        engine::ParticleSystemDef{.duration = 0.2f,
                                  .looping = false,
                                  .playOnAwake = false,
                                  .lifetime = {0.45f, 0.8f},
                                  .startSpeed = {5, 10},
                                  .startSize = {0.22f, 0.4f},
                                  .startColor = Color::Hex(0xFFE27A),
                                  .gravity = 0,
                                  .rateOverTime = 0,
                                  .bursts = {{0, 18}},
                                  .shape = engine::EmitShape::Sphere,
                                  .colorOverLife = {{0, Color::White()}, {1, Color::Hex(0xFFFFFF, 0)}}});
    return root;
  }};
}

// The root sits at the storey's middle height, and the scene gives G04_Scenery the same
// segmentHeight so that stacked storeys can meet. variant must not be negative, because its
// remainder indexes the stone colours.
engine::Prefab Game04WallStorey(const Game04Tuning& tune, int variant) {
  const Color stone[] = {Color::Hex(0x8C9EEA), Color::Hex(0x7A8CDB), Color::Hex(0x9AA9F0)};
  const MaterialPtr wall = FlatMaterial(stone[variant % 3]);
  const MaterialPtr trim = FlatMaterial(Color::Hex(0xDDE4FF));
  const MaterialPtr window = FlatMaterial(Color::Hex(0xFFE7A3), true);
  const MaterialPtr dark = FlatMaterial(Color::Hex(0x5464B8));
  const float h = tune.segmentHeight, in = tune.wallInner;
  return engine::Prefab{[=](engine::Engine& e) -> GameObject& {
    GameObject& root = e.CreateObject("Wall Storey");
    for (float side : {-1.f, 1.f}) {
      // Centred 4 beyond the inner face with a width of 8, so that face lies exactly at wallInner.
      AddBox(e, "Wall", &root, {side * (in + 4), 0, 3}, {8, h, 12}, wall);
      AddBox(e, "Ledge", &root, {side * (in + 0.5f), -h / 2 + 0.3f, 2}, {1.2f, 0.6f, 13}, trim);
      // Storeys differ by what sticks out: a lit window, a buttress or a pair of vents.
      switch (variant % 3) {
        case 0:
          AddBox(e, "Window", &root, {side * (in + 0.05f), 1, -0.5f}, {0.2f, 2.6f, 2.2f}, window);
          AddBox(e, "Window", &root, {side * (in + 0.05f), 1, 4.5f}, {0.2f, 2.6f, 2.2f}, window);
          break;
        case 1:
          AddBox(e, "Buttress", &root, {side * (in + 1.2f), 1.5f, -3.6f}, {2.4f, h * 0.7f, 1.4f}, dark);
          break;
        default:
          for (float y : {-1.5f, 2.0f})
            AddBox(e, "Vent", &root, {side * (in + 0.1f), y, 1}, {0.3f, 0.8f, 5}, dark);
          break;
      }
    }
    return root;
  }};
}

void BuildGame04Sky(engine::Engine& e, GameObject& frame, const MaterialPtr& starMat) {
  auto& rnd = e.random;
  // Clouds stand still in the low part of the shaft; the view climbs past them.
  const MaterialPtr cloud = FlatMaterial(Color::Hex(0xE4ECFF, 0.8f), false, true);
  GameObject& clouds = e.CreateObject("Clouds");
  for (int i = 0; i < 12; ++i) {
    const float x = rnd.Range(-20.f, 20.f);
    // Every cloud has its own 42-unit slot: the first lies between 10 and 30, the second between
    // 52 and 72, so two are never closer than 22 in height.
    const float y = 10 + i * 42 + rnd.Range(0.f, 20.f);
    const float z = rnd.Range(90.f, 200.f);
    GameObject& c = e.CreateObject("Cloud", &clouds);
    c.transform().SetLocalPosition({x, y, z});
    const float w = rnd.Range(7.f, 12.f);
    AddBox(e, "Puff", &c, {0, 0, 0}, {w, 2.6f, 5}, cloud);
    AddBox(e, "Puff", &c, {-w * 0.2f, 1.6f, 0.5f}, {w * 0.45f, 2.2f, 4}, cloud);
    AddBox(e, "Puff", &c, {w * 0.22f, 1.2f, -0.3f}, {w * 0.35f, 1.8f, 4}, cloud);
  }
  // Planets far behind drift by slowly; the moon waits at the top.
  struct Planet {
    float x, y, z, size;
    unsigned colour;
  };
  GameObject& planets = e.CreateObject("Planets");
  for (Planet p : {Planet{-60, 520, 420, 30, 0xF2A7C8}, Planet{70, 1150, 480, 44, 0x9FE0C8},
                   Planet{0, 1850, 520, 90, 0xF4EFD8}}) {
    // The camera is 90 units back, so a planet at z 420 is 510 away and crosses the screen at
    // 90/510, about 0.18, of the shaft's speed.
    GameObject& body = AddBox(e, "Planet", &planets, {p.x, p.y, p.z}, {p.size, p.size, p.size},
                              FlatMaterial(Color::Hex(p.colour)));
    body.transform().SetLocalEulerAngles({20, 35, 15});
  }
  // Stars ride with the frame, far away, so they hold still on screen.
  GameObject& field = e.CreateObject("Stars", &frame);
  // This is 310 units from the camera, where 27 degrees show about 74 units above and below the
  // centre, so the y range of the stars fills the view.
  field.transform().SetLocalPosition({0, 0, 220});
  for (int i = 0; i < 32; ++i) {
    const float x = rnd.Range(-60.f, 60.f);
    const float y = rnd.Range(-75.f, 75.f);
    const float s = rnd.Range(0.7f, 1.5f);
    GameObject& star = AddBox(e, "Star", &field, {x, y, 0}, {s, s, s}, starMat);
    star.transform().SetLocalEulerAngles({0, 0, 45});
  }
}

// The arms shoot up in 0.07 seconds and take the remaining 0.25 to come down. The single keys for
// head and faces undo what Game04SadFaceClip sets.
engine::ClipPtr Game04FlyClip() {
  auto c = std::make_shared<engine::AnimationClip>("G04_Fly", engine::WrapMode::Once, 0.32f);
  c->Euler("Arm_L", {{0, {0, 0, -30}}, {0.07f, {0, 0, -150}}, {0.18f, {0, 0, -70}}, {0.32f, {0, 0, -35}}},
           engine::Interpolation::Smooth);
  c->Euler("Arm_R", {{0, {0, 0, 30}}, {0.07f, {0, 0, 150}}, {0.18f, {0, 0, 70}}, {0.32f, {0, 0, 35}}},
           engine::Interpolation::Smooth);
  c->Euler("Leg_L", {{0, {0, 0, 0}}, {0.08f, {-30, 0, 0}}, {0.32f, {0, 0, 0}}},
           engine::Interpolation::Smooth);
  c->Euler("Leg_R", {{0, {0, 0, 0}}, {0.08f, {-30, 0, 0}}, {0.32f, {0, 0, 0}}},
           engine::Interpolation::Smooth);
  c->Euler("Head", {{0, {0, 0, 0}}});
  c->Active("Head/Face", {{0, true}});
  c->Active("Head/FaceSad", {{0, false}});
  return c;
}

// ClampForever holds the last pose once the 0.4 seconds are over. Both clips drive the same seven
// paths; a path added to only one of them could keep its pose when the other plays.
engine::ClipPtr Game04SadFaceClip() {
  // Arms thrown up, legs apart, the sad face: a bear that lost its flight.
  auto c = std::make_shared<engine::AnimationClip>("G04_SadFace", engine::WrapMode::ClampForever, 0.4f);
  c->Euler("Arm_L", {{0, {0, 0, -40}}, {0.4f, {0, 0, -165}}}, engine::Interpolation::Smooth);
  c->Euler("Arm_R", {{0, {0, 0, 40}}, {0.4f, {0, 0, 165}}}, engine::Interpolation::Smooth);
  c->Euler("Leg_L", {{0, {0, 0, 0}}, {0.4f, {0, 0, -22}}}, engine::Interpolation::Smooth);
  c->Euler("Leg_R", {{0, {0, 0, 0}}, {0.4f, {0, 0, 22}}}, engine::Interpolation::Smooth);
  c->Euler("Head", {{0, {0, 0, 0}}, {0.4f, {-12, 0, 0}}}, engine::Interpolation::Smooth);
  c->Active("Head/Face", {{0, false}});
  c->Active("Head/FaceSad", {{0, true}});
  return c;
}

}  // namespace moxel
