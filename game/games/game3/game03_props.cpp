/*
 * Builds the set of game 3 in code: platform rows, water, banks and hills, the landing puff, the
 * splash and the bear's two clips. Most shapes start as lists of boxes, which MergedBoxes joins
 * into one mesh per colour and Merged hangs on a new object. Names and tags given here matter
 * elsewhere: the clips find their targets by path, G03_Platform looks for "Platform (00)", and the
 * bear's rays look for the tag "Obstacle".
 */
#include "game/games/game3/game03_props.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/common/destroy_self.h"
#include "game/content/shapes/moxel_shapes.h"
#include "game/games/game3/g03_world.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Interp = engine::Interpolation;

namespace {

struct Part {
  Vec3 center, size;
};

// Boxes of one colour as one mesh: one renderer instead of dozens.
engine::MeshPtr MergedBoxes(const std::vector<Part>& parts) {
  auto m = std::make_shared<engine::Mesh>();
  for (const Part& p : parts) {
    const engine::MeshPtr box = engine::Mesh::Box(p.size);
    // Each box numbers its vertices from 0, so its indices are moved up by the vertices already in
    // the mesh. Indices are 16 bits wide: one list must stay within 65536 vertices, or base wraps
    // round and triangles join the wrong corners. At 24 vertices a box, for example, 2730 boxes
    // fit.
    const auto base = static_cast<uint16_t>(m->positions.size());
    for (const Vec3& v : box->positions) m->positions.push_back(v + p.center);
    m->normals.insert(m->normals.end(), box->normals.begin(), box->normals.end());
    m->uvs.insert(m->uvs.end(), box->uvs.begin(), box->uvs.end());
    for (uint16_t i : box->indices) m->indices.push_back(static_cast<uint16_t>(base + i));
  }
  // Taken after the last box, so that the bounds cover them all.
  m->RecalculateBounds();
  return m;
}

GameObject& Merged(engine::Engine& e, const char* name, GameObject* parent, const std::vector<Part>& parts,
                   const engine::MaterialPtr& mat) {
  GameObject& o = e.CreateObject(name, parent);
  o.AddComponent<engine::MeshRenderer>(MergedBoxes(parts), mat);
  return o;
}

// Slot 0 gives "Platform (00)", the very name G03_Platform::OnStart compares with, so the padding
// to two digits must stay. A name too long for the buffer is cut short.
std::string Numbered(const char* what, int n) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s (%02d)", what, n);
  return buf;
}

}  // namespace

Game03Materials Game03Materials::Make() {
  Game03Materials m;
  m.water = FlatMaterial(Color::Hex(0x2EB3AE));
  m.ripple = FlatMaterial(Color::Hex(0x7FD9D0));
  m.stone = FlatMaterial(Color::Hex(0xBDB09D));
  m.stoneDark = FlatMaterial(Color::Hex(0x9C9186));
  m.moss = FlatMaterial(Color::Hex(0x74AD58));
  m.foam = FlatMaterial(Color::Hex(0xD8F4EF));
  m.flower = FlatMaterial(Color::Hex(0xEE7F9E));
  m.grass = FlatMaterial(Color::Hex(0x8CCB72));
  m.sand = FlatMaterial(Color::Hex(0xD9BF86));
  m.bankRock = FlatMaterial(Color::Hex(0xA8A097));
  m.trunk = FlatMaterial(Color::Hex(0xA87D58));
  m.leaves = FlatMaterial(Color::Hex(0x57AD74));
  m.leavesLight = FlatMaterial(Color::Hex(0x78C489));
  m.reed = FlatMaterial(Color::Hex(0x62AE5F));
  m.hill = FlatMaterial(Color::Hex(0x86C7B2));
  m.farHill = FlatMaterial(Color::Hex(0xA9D9D2));
  return m;
}

GameObject& BuildGame03PlatformRow(engine::Engine& e, GameObject* parent, int slot,
                                   const Game03PlatformSize& size, const Game03Materials& mats) {
  const float w = size.width, d = size.depth, h = size.height;
  // Three nested objects keep separate movements apart: the stream sets the row's position,
  // G03_Platform shifts the holder, and the platform carries collider and art. Game03Pilot reaches
  // the stone as Child(0).Child(0), so the holder must stay the row's first child and the platform
  // the holder's first.
  GameObject& row = e.CreateObject(Numbered("Platform Row", slot), parent);
  GameObject& holder = e.CreateObject(Numbered("Platform Parent", slot), &row);
  GameObject& platform = e.CreateObject(Numbered("Platform", slot), &holder);
  platform.SetTag("Obstacle");
  // The collider's top is at y 0, the platform's own origin, and all of its height hangs below.
  platform.AddComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, -h / 2, 0}, .size = {w, h, d}});
  // A block of stone with chipped sides under a cushion of moss.
  const float body = h - 0.14f;
  std::vector<Part> stone = {{{0, -0.14f - body / 2, 0}, {w, body, d}},
                             {{0, -0.55f, 0}, {w + 0.24f, 0.34f, d - 0.7f}},
                             {{0, -0.75f, 0}, {w - 0.8f, 0.3f, d + 0.22f}}};
  platform.AddComponent<engine::MeshRenderer>(MergedBoxes(stone), mats.stone);
  platform.AddComponent<G03_Platform>();
  // The moss leaves a rim of stone; its patch differs a little from stone to stone.
  const float shift = 0.12f * static_cast<float>(slot % 3 - 1);
  // The shift is -0.12, 0 or 0.12 for slot % 3 of 0, 1 or 2. The main cushion spans y -0.15 to
  // 0.01, so it dips 0.01 into the stone, whose top is at -0.14, and no gap opens between them.
  std::vector<Part> moss = {{{shift, -0.07f, -shift}, {w - 0.62f, 0.16f, d - 0.7f}},
                            {{-0.55f + shift, -0.05f, 0.2f}, {0.9f, 0.2f, 1.1f}},
                            {{-0.5f, -0.2f, -d / 2 + 0.02f}, {0.9f, 0.22f, 0.1f}}};
  // Look 0 is plain, 1 has a flower and 2 has pebbles. The stem shares the moss colour, so it must
  // join the list before the moss is merged.
  const int look = slot % 3;
  if (look == 1) moss.push_back({{0.8f, 0.2f, 0.75f}, {0.08f, 0.45f, 0.08f}});  // a stem
  Merged(e, "Moss", &platform, moss, mats.moss);
  if (look == 1) {
    Merged(e, "Flower", &platform,
           {{{0.8f, 0.45f, 0.75f}, {0.34f, 0.12f, 0.34f}}, {{0.8f, 0.52f, 0.75f}, {0.14f, 0.1f, 0.14f}}},
           mats.flower);
  } else if (look == 2) {
    Merged(e, "Pebbles", &platform,
           {{{-0.85f, 0.1f, 0.8f}, {0.42f, 0.2f, 0.36f}}, {{-0.55f, 0.07f, 0.95f}, {0.26f, 0.14f, 0.24f}}},
           mats.stoneDark);
  }
  // A ring of foam where the stone meets the water; it breathes as the stone floats.
  const float fw = w + 0.5f, fd = d + 0.5f, t = 0.28f, y = -0.49f;
  // The strips are centred 0.25 outside the collider's edges. As a child of the platform, the ring
  // follows both the row and its sideways offset.
  GameObject& foam = Merged(e, "Foam", &platform,
                            {{{0, y, -fd / 2}, {fw, 0.05f, t}},
                             {{0, y, fd / 2}, {fw, 0.05f, t}},
                             {{-fw / 2, y, 0}, {t, 0.05f, fd}},
                             {{fw / 2, y, 0}, {t, 0.05f, fd}}},
                            mats.foam);
  // One pass takes 0.70 to 0.85 seconds depending on slot % 4, so neighbouring rings do not pulse
  // in step. Only x and z grow; the foam keeps its thickness.
  auto breathe =
      engine::TweenDef::Scale({1, 1, 1}, {1.07f, 1, 1.07f}, 0.7f + 0.05f * static_cast<float>(slot % 4));
  breathe.ease = engine::Ease::InOutQuad;
  breathe.loops = -1;
  breathe.loopType = engine::LoopType::Yoyo;
  foam.AddComponent<engine::Tween>(breathe);
  return row;
}

Game03Water BuildGame03Water(engine::Engine& e, float surfaceY, float tile, const Game03Materials& mats) {
  Game03Water w{};
  GameObject& root = e.CreateObject("Water");
  w.root = &root;
  AddBox(e, "Water Body", &root, {0, surfaceY - 1, 80}, {90, 2, 300}, mats.water);
  // Wavelets on the current, one tile repeated along the stream; the tween moves the layer by one
  // tile per pass, so it flows without a seam.
  engine::Random rnd(0x3A7E);
  std::vector<Part> tileParts;
  for (int i = 0; i < 7; ++i) {
    // The generator has a fixed seed, so each build gives the same wavelets. Adding, removing or
    // reordering a draw changes all the wavelets after it.
    const float x = rnd.Range(-8.6f, 8.6f);
    const float z = rnd.Range(0.f, tile);
    const float width = rnd.Range(0.7f, 1.8f);
    const float depth = rnd.Range(0.16f, 0.28f);
    tileParts.push_back({{x, 0, z}, {width, 0.04f, depth}});
    // A shorter echo just behind, as wavelets come in small groups.
    tileParts.push_back({{x + 0.35f, 0, z + 0.55f}, {width * 0.6f, 0.04f, depth * 0.8f}});
  }
  std::vector<Part> streaks;
  // The copies must be identical and exactly one tile apart for the shifted layer to look
  // unchanged after a pass. The tile must be greater than 0, or this loop would not end; a tile of
  // 20 gives 12 copies of 14 boxes.
  for (float z0 = -30; z0 < 200; z0 += tile)
    for (const Part& p : tileParts) streaks.push_back({p.center + Vec3(0, 0, z0), p.size});
  GameObject& ripples = Merged(e, "Water Ripples", &root, streaks, mats.ripple);
  // Half the wavelets' height of 0.04, so they rest on the surface instead of sharing its plane.
  ripples.transform().SetLocalPosition({0, surfaceY + 0.02f, 0});
  w.ripples = &ripples;
  // The trigger zone the rays meet wherever no stone is: the water's top, under the stones' tops.
  GameObject& surface = e.CreateObject("Water Surface", &root);
  // A box 2 high, centred 1 below the surface, has its top exactly at surfaceY.
  surface.transform().SetLocalPosition({0, surfaceY - 1, 60});
  // Without the tag "Obstacle" it makes the bear's Probe return 0, which counts as water. If the
  // rays found nothing here, Probe would return -1 and the bear would never be judged as fallen.
  surface.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {120, 2, 300}, .isTrigger = true});
  w.surface = &surface;
  return w;
}

void BuildGame03Banks(engine::Engine& e, float half, float surfaceY, const Game03Materials& mats) {
  GameObject& root = e.CreateObject("Banks");
  engine::Random rnd(0xB4A7);
  const float zNear = -30, zFar = 210, length = zFar - zNear, zMid = (zNear + zFar) / 2;
  std::vector<Part> grass, sand, rocks, trunks, leaves, light, reeds;
  for (float side : {-1.f, 1.f}) {
    // The grass is 30 wide and starts at half + 1.6, while the sand below runs from half to half +
    // 1.8, so they overlap by 0.2. The grass top lies 1.1 above the water, which is the base
    // height of the trees.
    grass.push_back({{side * (half + 16.6f), surfaceY + 0.3f, zMid}, {30, 1.6f, length}});
    sand.push_back({{side * (half + 0.9f), surfaceY + 0.15f, zMid}, {1.8f, 1.1f, length}});
    for (float z = zNear + 4; z < zFar; z += rnd.Range(5.f, 11.f)) {
      const float s = rnd.Range(0.6f, 1.3f);
      rocks.push_back(
          {{side * (half + rnd.Range(0.2f, 1.4f)), surfaceY + 0.5f + s * 0.3f, z}, {s * 1.3f, s, s * 1.1f}});
      const float rx = side * (half + rnd.Range(1.2f, 2.2f));
      for (int k = 0; k < 3; ++k) {
        const float tall = rnd.Range(0.8f, 1.6f);
        reeds.push_back(
            {{rx + 0.25f * k, surfaceY + 1.0f + tall / 2, z + 1.5f + 0.2f * k}, {0.12f, tall, 0.12f}});
      }
    }
    for (float z = zNear + 10; z < zFar; z += rnd.Range(5.f, 9.f)) {
      const float x = side * (half + rnd.Range(3.f, 20.f));
      const float s = rnd.Range(0.9f, 1.5f);
      const float base = surfaceY + 1.1f;
      // All sizes scale with s, so the parts overlap at any size: the trunk reaches 2.2 s above
      // the base, the leaves span 1.9 s to 3.9 s, and the top starts at 3.7 s.
      trunks.push_back({{x, base + s * 1.1f, z}, {0.6f * s, 2.2f * s, 0.6f * s}});
      leaves.push_back({{x, base + s * 2.9f, z}, {2.6f * s, 2.0f * s, 2.6f * s}});
      light.push_back({{x + 0.2f * s, base + s * 4.3f, z - 0.1f * s}, {1.6f * s, 1.2f * s, 1.6f * s}});
    }
  }
  // Both sides are gathered before merging, so each colour costs one renderer for the two banks
  // together. The reeds come to at most 288 boxes, far below the limit on indices in MergedBoxes.
  Merged(e, "Bank Grass", &root, grass, mats.grass);
  Merged(e, "Bank Sand", &root, sand, mats.sand);
  Merged(e, "Bank Rocks", &root, rocks, mats.bankRock);
  Merged(e, "Bank Reeds", &root, reeds, mats.reed);
  Merged(e, "Tree Trunks", &root, trunks, mats.trunk);
  Merged(e, "Tree Leaves", &root, leaves, mats.leaves);
  Merged(e, "Tree Tops", &root, light, mats.leavesLight);
  // Rolling hills where the stream comes from.
  std::vector<Part> hills, far;
  for (int i = 0; i < 7; ++i) {
    const float x = -90 + 30 * i + rnd.Range(-6.f, 6.f);
    const float hgt = rnd.Range(14.f, 26.f);
    const float z = 230 + rnd.Range(0.f, 20.f);
    const float wide = rnd.Range(30.f, 44.f);
    hills.push_back({{x, surfaceY + hgt / 2, z}, {wide, hgt, 20}});
    const float farH = rnd.Range(24.f, 40.f);
    const float farWide = rnd.Range(36.f, 50.f);
    // Centred at half its height, each hill stands on the water level. The far row is moved 14
    // sideways, about half the 30 between hills, so that it tends to fill the gaps in the near
    // row.
    far.push_back({{x + 14, surfaceY + farH / 2, 290}, {farWide, farH, 20}});
  }
  Merged(e, "Hills", &root, hills, mats.hill);
  Merged(e, "Far Hills", &root, far, mats.farHill);
}

GameObject& BuildGame03Smoke(engine::Engine& e, float y) {
  GameObject& o = e.CreateObject("Jump Smoke");
  o.transform().SetPosition({0, y, 0});
  // It stays idle until AddPointOnBounce calls Play on it; each play throws one burst of 14
  // particles. The wide cone angle sends them out almost flat.
  o.AddComponent<engine::ParticleSystem>(
      engine::ParticleSystemDef{.duration = 0.1f,
                                .looping = false,
                                .playOnAwake = false,
                                .lifetime = {0.25f, 0.42f},
                                .startSpeed = {2.2f, 3.8f},
                                .startSize = {0.22f, 0.42f},
                                .startColor = Color::White(),
                                .rateOverTime = 0,
                                .bursts = {{0, 14}},
                                .shape = engine::EmitShape::Cone,
                                .coneAngle = 85,
                                .radius = 0.3f,
                                .sizeOverLife = {{0, 0.6f}, {0.4f, 1.2f}, {1, 0.3f}},
                                .colorOverLife = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}}});
  return o;
}

engine::Prefab Game03Splash(float drop) {
  // The drop is captured by value because the builder runs later, each time the prefab is cloned.
  return engine::Prefab{[drop](engine::Engine& e) -> GameObject& {
    GameObject& o = e.CreateObject("Water Splash");
    GameObject& at = e.CreateObject("Splash Art", &o);
    // JumpOnTouch clones the splash at the middle checker's position, so the art hangs on a child
    // lowered by drop to reach the water.
    at.transform().SetLocalPosition({0, -drop, 0});
    auto burst = [&](const char* name, Color c, int count, engine::Vec2 speed, engine::Vec2 size,
                     float cone) {
      GameObject& b = e.CreateObject(name, &at);
      b.AddComponent<engine::ParticleSystem>(engine::ParticleSystemDef{
          .duration = 0.15f,
          .looping = false,
          .lifetime = {0.5f, 0.95f},
          .startSpeed = speed,
          .startSize = size,
          .startColor = c,
          .gravity = 22,
          .rateOverTime = 0,
          .bursts = {{0, count}},
          .shape = engine::EmitShape::Cone,
          .coneAngle = cone,
          .radius = 0.5f,
          .sizeOverLife = {{0, 1}, {1, 0.4f}},
          .colorOverLife = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color{1, 1, 1, 0}}}});
    };
    burst("Spray", Color::White(), 60, {8, 14}, {0.22f, 0.48f}, 20);
    burst("Drops", Color::Hex(0x9FEDE6), 44, {4, 9}, {0.3f, 0.56f}, 50);
    // A column of water thrown up where the bear went in.
    Merged(e, "Column", &at, {{{0, 0.5f, 0}, {0.9f, 1, 0.9f}}, {{0, 0.3f, 0}, {1.5f, 0.6f, 1.5f}}},
           FlatMaterial(Color::Hex(0xF2FFFC), false, true));
    // Two rings of foam spread on the water and fade.
    auto ringMat = FlatMaterial(Color::Hex(0xF2FFFC), false, true);
    // Each ring is a square of four strips; turning the second by 45 degrees makes the pair look
    // rounder.
    for (int i = 0; i < 2; ++i) {
      const float r = 0.9f, t = 0.22f;
      GameObject& ring = Merged(e, i == 0 ? "Ring" : "Ring Outer", &at,
                                {{{0, 0.03f, -r}, {2 * r, 0.05f, t}},
                                 {{0, 0.03f, r}, {2 * r, 0.05f, t}},
                                 {{-r, 0.03f, 0}, {t, 0.05f, 2 * r}},
                                 {{r, 0.03f, 0}, {t, 0.05f, 2 * r}}},
                                ringMat);
      ring.transform().SetLocalEulerAngles({0, i == 0 ? 0.f : 45.f, 0});
    }
    // Paths start below the object that carries the Animation, so they must match the names given
    // above. The length of 1.2 seconds equals the last key of the rings.
    auto life = std::make_shared<engine::AnimationClip>("Splash", engine::WrapMode::Once, 1.2f);
    life->Scale("Splash Art/Ring", {{0, {0.4f, 1, 0.4f}}, {1.2f, {4.2f, 1, 4.2f}}}, Interp::Linear);
    // This ring stays small for the first 0.2 seconds and ends at 3.4 times its size, inside the
    // scale of 4.2 that the other reaches.
    life->Scale("Splash Art/Ring Outer",
                {{0, {0.1f, 1, 0.1f}}, {0.2f, {0.2f, 1, 0.2f}}, {1.2f, {3.4f, 1, 3.4f}}});
    // The column's boxes stand on y 0, so scaling their height keeps the foot on the water: the
    // taller box rises to 2.6 at 0.12 seconds and is flat at 0.6, when its tint has also faded
    // out.
    life->Scale("Splash Art/Column",
                {{0, {0.6f, 0.1f, 0.6f}},
                 {0.12f, {1, 2.6f, 1}},
                 {0.45f, {1.3f, 0.6f, 1.3f}},
                 {0.6f, {1.4f, 0, 1.4f}}},
                Interp::Smooth);
    life->Tint("Splash Art/Column",
               {{0, Color{1, 1, 1, 0.9f}}, {0.45f, Color{1, 1, 1, 0.6f}}, {0.6f, Color{1, 1, 1, 0}}});
    life->Tint("Splash Art/Ring", {{0, Color{1, 1, 1, 0.95f}}, {1.2f, Color{1, 1, 1, 0}}});
    life->Tint("Splash Art/Ring Outer", {{0, Color{1, 1, 1, 0.8f}}, {1.2f, Color{1, 1, 1, 0}}});
    o.AddComponent<engine::Animation>().AddClip(life);
    o.AddComponent<DestroySelf>();
    return o;
  }};
}

// The clip names must match the strings that BearControlsLevel3 passes to PlayArt. An empty path
// means the animated object itself; the others name its children.
void AddGame03BearClips(engine::Animation& anim) {
  using engine::AnimationClip;
  using engine::WrapMode;
  {  // Landing: squashed on the feet, then stretched with the arms thrown up.
    auto c = std::make_shared<AnimationClip>("G03_Jump", WrapMode::Once, 0.42f);
    // For feet 0.9 below the pivot, a height scale of 0.8 would lift them by 0.18, which is the
    // drop keyed in the position track. Change the two tracks together and keep their key times
    // equal.
    c->Scale("", {{0, {1.18f, 0.8f, 1.18f}}, {0.1f, {0.92f, 1.12f, 0.92f}}, {0.26f, {1, 1, 1}}},
             Interp::Smooth);
    // The squash pivots on the body's middle; this keeps the feet down.
    c->Position("", {{0, {0, -0.18f, 0}}, {0.1f, {0, 0.1f, 0}}, {0.26f, {0, 0, 0}}}, Interp::Smooth);
    // The arms mirror each other: equal angles with opposite signs about z.
    c->Euler("Arm_L", {{0, {0, 0, -25}}, {0.12f, {0, 0, -150}}, {0.42f, {0, 0, -30}}}, Interp::Smooth);
    c->Euler("Arm_R", {{0, {0, 0, 25}}, {0.12f, {0, 0, 150}}, {0.42f, {0, 0, 30}}}, Interp::Smooth);
    c->Euler("Leg_L", {{0, {0, 0, 0}}, {0.1f, {-30, 0, 0}}, {0.4f, {0, 0, 0}}}, Interp::Smooth);
    c->Euler("Leg_R", {{0, {0, 0, 0}}, {0.1f, {-30, 0, 0}}, {0.4f, {0, 0, 0}}}, Interp::Smooth);
    c->Euler("Head", {{0, {8, 0, 0}}, {0.14f, {-6, 0, 0}}, {0.4f, {0, 0, 0}}}, Interp::Smooth);
    // The two faces are switched as a pair, so one shows at a time; this also brings the normal
    // face back if the sad one was showing.
    c->Active("Head/Face", {{0, true}});
    c->Active("Head/FaceSad", {{0, false}});
    anim.AddClip(c);
  }
  {  // Falling in: arms up, head back, the sad face.
    // ClampForever holds the last pose, so the arms stay up and the sad face stays on after 0.6
    // seconds.
    auto c = std::make_shared<AnimationClip>("G03_SadFace", WrapMode::ClampForever, 0.6f);
    // These single keys undo any squash or shift that an interrupted G03_Jump left on the body.
    c->Scale("", {{0, {1, 1, 1}}});
    c->Position("", {{0, {0, 0, 0}}});
    c->Euler("Arm_L", {{0, {0, 0, -40}}, {0.2f, {0, 0, -165}}, {0.4f, {0, 0, -140}}, {0.6f, {0, 0, -160}}},
             Interp::Smooth);
    c->Euler("Arm_R", {{0, {0, 0, 40}}, {0.2f, {0, 0, 165}}, {0.4f, {0, 0, 140}}, {0.6f, {0, 0, 160}}},
             Interp::Smooth);
    c->Euler("Head", {{0, {0, 0, 0}}, {0.3f, {-16, 0, 6}}}, Interp::Smooth);
    c->Active("Head/Face", {{0, false}});
    c->Active("Head/FaceSad", {{0, true}});
    anim.AddClip(c);
  }
}

}  // namespace moxel
