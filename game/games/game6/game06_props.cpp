/*
 * Makes the ice slide's props out of plain boxes, particles and keyed clips. One Game06Look holds
 * the materials; the track piece, ice cube and hit smoke are returned as templates, whose lambdas
 * hold the look by shared pointer and so keep it alive until they run. The cracked cube, scenery
 * and scarf are built at once in the scene. Where many boxes share a material they go through
 * BoxBatch: add them first, then Build once. The bear's clips find body parts by name path, so the
 * scarf's object names and the paths in the clips must agree.
 */
#include "game/games/game6/game06_props.h"

#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/destroy_self.h"
#include "game/content/shapes/moxel_shapes.h"
#include "game/games/game6/g06_world.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using S = Game06Sizes;

// Fills a writable look and returns it as a pointer to const, so the props share materials that
// they cannot swap for one another.
std::shared_ptr<const Game06Look> Game06Look::Make() {
  auto l = std::make_shared<Game06Look>();
  l->tile[0] = FlatMaterial(Color::Hex(0x7CCDE8));
  l->tile[1] = FlatMaterial(Color::Hex(0x69C1E2));
  l->tile[2] = FlatMaterial(Color::Hex(0x8ED6EE));
  l->streak = FlatMaterial(Color::Hex(0xFFFFFF), true);
  l->base = FlatMaterial(Color::Hex(0x5FB2D4));
  l->snow = FlatMaterial(Color::Hex(0xF7FCFF));
  l->snowShade = FlatMaterial(Color::Hex(0xDCEBF7));
  l->pine = FlatMaterial(Color::Hex(0x4F9C9A));
  l->pineDark = FlatMaterial(Color::Hex(0x3C7F86));
  l->trunk = FlatMaterial(Color::Hex(0x9C7A66));
  // The third argument is true for just the colours with an alpha below 1: ice, iceShine and
  // shard. A new see-through colour needs both.
  l->ice = FlatMaterial(Color::Hex(0x8FDDF2, 0.62f), false, true);
  l->iceCore = FlatMaterial(Color::Hex(0xD9F6FD));
  l->iceShine = FlatMaterial(Color::Hex(0xFFFFFF, 0.85f), true, true);
  l->shard = FlatMaterial(Color::Hex(0x9FE3F5, 0.8f), false, true);
  l->smoke = FlatMaterial(Color::Hex(0xFFFFFF));
  l->mountain = FlatMaterial(Color::Hex(0x8DB6DE));
  l->mountainSnow = FlatMaterial(Color::Hex(0xF4F9FF));
  l->ground = FlatMaterial(Color::Hex(0xEAF5FC));
  l->scarf = FlatMaterial(Color::Hex(0xE8505B));
  l->scarfStripe = FlatMaterial(Color::Hex(0xFFF4E6));
  // Tiles are 1.96 wide but stand 2 apart, leaving a 0.04 groove through which the base shows. The
  // length is the full piece, so there is no such groove between one piece and the next.
  l->tileMesh = engine::Mesh::Box({1.96f, 0.6f, S::kPieceLength});
  return l;
}

namespace {

// Boxes of one material merged into one mesh: a piece of track draws a handful of meshes instead
// of some sixty boxes.
class BoxBatch {
 public:
  // Appends a box turned about its own centre and then moved. Normals are only turned, since a
  // direction has no position.
  void Add(Vec3 center, Vec3 size, Vec3 euler = {0, 0, 0}) {
    const engine::MeshPtr box = engine::Mesh::Box(size);
    const engine::Quat turn = engine::FromEuler(euler);
    // Taken before the vertices are appended: the new box's indices count from 0 and must be
    // shifted past those already there. Indices are 16 bits wide, so one batch can address at most
    // 65536 vertices.
    const auto base = static_cast<uint16_t>(mesh_->positions.size());
    for (size_t i = 0; i < box->positions.size(); ++i) {
      mesh_->positions.push_back(center + turn * box->positions[i]);
      mesh_->normals.push_back(turn * box->normals[i]);
      mesh_->uvs.push_back(box->uvs[i]);
    }
    for (uint16_t index : box->indices) mesh_->indices.push_back(static_cast<uint16_t>(base + index));
  }
  bool empty() const { return mesh_->positions.empty(); }
  // The merged boxes as one object under parent (nothing when no box was added).
  void Build(engine::Engine& e, const char* name, GameObject& parent, const engine::MaterialPtr& mat) {
    if (empty()) return;
    // The mesh was filled by hand, so its bounds are worked out here, after the last box. Boxes
    // added after Build would not be counted in them.
    mesh_->RecalculateBounds();
    e.CreateObject(name, &parent).AddComponent<engine::MeshRenderer>(mesh_, mat);
  }

 private:
  // Each batch starts with a mesh of its own. Copying a batch copies only the pointer, so both
  // copies would add to the same mesh.
  engine::MeshPtr mesh_ = std::make_shared<engine::Mesh>();
};

// A snowy pine of three tiers with white caps, its foot at `at`, into the batches of its colours.
struct PineBatches {
  BoxBatch trunk, light, dark, caps;
  // Offsets and sizes are both multiplied by size, so the proportions hold at any scale. At size 1
  // the trunk runs from 0 to 1 and reaches 0.2 into the lowest tier, and the tree is about 4 high.
  void Add(Vec3 at, float size) {
    trunk.Add(at + Vec3(0, 0.5f, 0) * size, Vec3(0.5f, 1, 0.5f) * size);
    const float widths[3] = {2.6f, 1.9f, 1.1f};
    for (int i = 0; i < 3; ++i) {
      // Tiers are 1 high but 1.05 apart. The first spans 0.8 to 1.8 and the second starts at 1.85;
      // the cap between them spans 1.76 to 1.94 and closes the gap. The middle tier takes the dark
      // batch.
      const float y = 1.3f + static_cast<float>(i) * 1.05f;
      (i % 2 ? dark : light).Add(at + Vec3(0, y, 0) * size, Vec3(widths[i], 1, widths[i]) * size);
      caps.Add(at + Vec3(0, y + 0.55f, 0) * size, Vec3(widths[i] * 0.8f, 0.18f, widths[i] * 0.8f) * size);
    }
  }
};

}  // namespace

// The piece is centred on its own origin with the top of the ice at y 0. Streaks, lumps and trees
// are drawn at random each time the lambda runs, so copies built by separate runs differ.
engine::Prefab Game06TrackPiece(Game06LookPtr look) {
  return engine::Prefab{[look](engine::Engine& e) -> GameObject& {
    const Game06Look& l = *look;
    auto& rnd = e.random;
    GameObject& root = e.CreateObject("Level Part");
    root.SetTag("Level");
    root.AddComponent<G06_LevelPartObjScript>();
    // What the remover meets: deep under the ice at the piece's far end (local -z once turned),
    // out of the bear's reach.
    root.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{
        .center = {0, -4, -(S::kPieceLength / 2 - 1)}, .size = {2 * S::kTrackHalf, 1, 2}});
    // The base is 0.6 longer than the piece and so reaches 0.3 past both ends, covering the seam
    // to the next piece. Its top is at -0.5 while the tiles go down to -0.6, so no gap opens
    // between them.
    AddBox(e, "Base", &root, {0, -1.1f, 0}, {2 * S::kTrackHalf + 0.4f, 1.2f, S::kPieceLength + 0.6f}, l.base);
    BoxBatch streaks, snow, shade;
    PineBatches pines;
    for (int i = 0; i < 9; ++i) {
      const std::string name = i == 0 ? "Platform" : "Platform (" + std::to_string(i) + ")";
      // Centres run from -8 to 8 in steps of 2, which fills the 18 units of ice exactly.
      const float x = -S::kTrackHalf + 1 + 2 * static_cast<float>(i);
      GameObject& tile = e.CreateObject(name, &root);
      // Half the tile's 0.6 thickness, which puts its upper face at y 0.
      tile.transform().SetLocalPosition({x, -0.3f, 0});
      tile.AddComponent<engine::MeshRenderer>(l.tileMesh, l.tile[i % 3]);
      tile.AddComponent<G06_Platform>();
      // Speed lines scratched into the ice.
      const int count = 1 + (i + 1) % 2;
      // Even tiles get two lines and odd ones one, 14 in a piece.
      for (int k = 0; k < count; ++k) {
        // The ranges keep a line on its own tile: at worst it ends at 7 + 2.75 = 9.75 of 10 along
        // z, and at 0.6 + 0.06 = 0.66 of 0.98 across.
        const float z = rnd.Range(-7.f, 7.f);
        const float len = rnd.Range(2.5f, 5.5f);
        const float dx = rnd.Range(-0.6f, 0.6f);
        streaks.Add({x + dx, 0.01f, z}, {0.12f, 0.02f, len});
      }
    }
    for (float side : {-1.f, 1.f}) {
      // The bank is 2.4 wide and centred 1.2 outside the ice, so its inner face stands exactly on
      // the edge, at 9. The shade strip covers that face from 8.75 to 9.05.
      const float x = side * (S::kTrackHalf + 1.2f);
      snow.Add({x, 0.1f, 0}, {2.4f, 1.4f, S::kPieceLength});
      shade.Add({x - side * 1.3f, -0.2f, 0}, {0.3f, 0.8f, S::kPieceLength});
      const int lumps = rnd.Range(1, 3);
      for (int k = 0; k < lumps; ++k) {
        const float z = rnd.Range(-8.f, 8.f);
        const float w = rnd.Range(1.2f, 2.2f);
        // Lumps start at y 0.7, just below the bank's top at 0.8, so they look grown out of it
        // instead of floating.
        snow.Add({x + side * 0.4f, 1.0f, z}, {w, 0.6f, w * 1.4f});
      }
      // Pines and snow mounds passing by on both sides.
      const int trees = rnd.Range(1, 4);
      for (int k = 0; k < trees; ++k) {
        // The widest tier at the largest size reaches 2.47 from the trunk, so even a tree at 15
        // stays outside the bank, which ends at 11.4.
        const float tx = side * rnd.Range(15.f, 34.f);
        const float tz = rnd.Range(-9.f, 9.f);
        const float size = rnd.Range(1.1f, 1.9f);
        pines.Add({tx, -1.5f, tz}, size);
      }
      const float mx = side * rnd.Range(13.f, 20.f);
      const float mz = rnd.Range(-8.f, 8.f);
      shade.Add({mx, -1.2f, mz}, {3.5f, 1.4f, 4.5f});
    }
    // Built only after both sides are done, so that left and right end up in the same meshes.
    streaks.Build(e, "Streaks", root, l.streak);
    snow.Build(e, "Banks", root, l.snow);
    shade.Build(e, "Shade", root, l.snowShade);
    pines.trunk.Build(e, "Trunks", root, l.trunk);
    pines.light.Build(e, "Pines", root, l.pine);
    pines.dark.Build(e, "Pines Dark", root, l.pineDark);
    pines.caps.Build(e, "Pine Snow", root, l.snow);
    root.SetActive(false);
    return root;
  }};
}

// The root's collider is solid and the child's is a trigger. The script is handed the child's
// collider through childTrigger, which lets it tell the two apart.
engine::Prefab Game06IceCube(Game06LookPtr look) {
  return engine::Prefab{[look](engine::Engine& e) -> GameObject& {
    const Game06Look& l = *look;
    GameObject& root = e.CreateObject("Ice Cube");
    root.SetTag("Obstacle");
    root.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {S::kCube, S::kCube, S::kCube}});
    auto& script = root.AddComponent<G06_ObstacleObjScript>();
    // Behind the cube (local -z once turned) across both lanes: only a bear in the other lane
    // reaches it; one in the cube's lane has hit the cube first.
    GameObject& trigger = e.CreateObject("Score Trigger", &root);
    // The trigger's centre is 2.25 + 3 = 5.25 behind the cube's, so it spans 2.25 to 8.25 and
    // begins right at the back face, without overlapping the solid collider.
    trigger.transform().SetLocalPosition({0, 0, -(S::kCube / 2 + S::kTriggerDepth / 2)});
    script.childTrigger = &trigger.AddComponent<engine::BoxCollider>(
        engine::BoxColliderDef{.size = {S::kTriggerWidth, S::kCube, S::kTriggerDepth}, .isTrigger = true});
    // A solid core, 2.79 on edge and set slightly low, shows through the translucent ice around
    // it.
    AddBox(e, "Core", &root, {0, -0.2f, 0}, {S::kCube * 0.62f, S::kCube * 0.62f, S::kCube * 0.62f},
           l.iceCore);
    AddBox(e, "Ice", &root, {0, 0, 0}, {S::kCube, S::kCube, S::kCube}, l.ice);
    AddBox(e, "Frost", &root, {0, S::kCube / 2 + 0.08f, 0}, {S::kCube * 0.9f, 0.16f, S::kCube * 0.9f},
           l.snow);
    // Glints on the face the camera sees (local +z once turned).
    GameObject& shine =
        AddBox(e, "Shine", &root, {-0.7f, 0.5f, S::kCube / 2 + 0.03f}, {0.35f, 2.6f, 0.04f}, l.iceShine);
    // Turning about z alone keeps the glint parallel to the face. It floats 0.01 in front of it,
    // so the two surfaces do not flicker against each other.
    shine.transform().SetLocalEulerAngles({0, 0, -35});
    GameObject& dot =
        AddBox(e, "Shine Dot", &root, {0.6f, 1.3f, S::kCube / 2 + 0.03f}, {0.35f, 0.7f, 0.04f}, l.iceShine);
    dot.transform().SetLocalEulerAngles({0, 0, -35});
    root.SetActive(false);
    return root;
  }};
}

engine::Prefab Game06HitSmoke(Game06LookPtr look) {
  return engine::Prefab{[look](engine::Engine& e) -> GameObject& {
    GameObject& o = e.CreateObject("Hit Smoke");
    o.AddComponent<engine::ParticleSystem>(
        engine::ParticleSystemDef{.duration = 0.3f,
                                  .looping = false,
                                  .lifetime = {0.5f, 0.9f},
                                  .startSpeed = {2, 5},
                                  .startSize = {0.5f, 1.1f},
                                  .startColor = Color::Hex(0xF2FAFF),
                                  .gravity = -1.5f,
                                  .rateOverTime = 0,
                                  .bursts = {{0, 22}},
                                  .shape = engine::EmitShape::Sphere,
                                  .sizeOverLife = {{0, 0.6f}, {1, 1.6f}},
                                  .colorOverLife = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}}});
    // The scale stays at 1 throughout, so this clip changes nothing in view; what counts is its
    // length. The burst comes at time 0 and its longest particle lives 0.9 seconds, so the clip
    // ends with the last of the smoke. Change both together.
    auto life = std::make_shared<engine::AnimationClip>("SmokeLife", engine::WrapMode::Once, 0.9f);
    life->Scale("", {{0, {1, 1, 1}}, {0.9f, {1, 1, 1}}});
    o.AddComponent<engine::Animation>().AddClip(life);
    o.AddComponent<DestroySelf>();
    return o;
  }};
}

// Builds one object, not a template. Its origin is the centre of the whole cube, so it can take an
// ice cube's position unchanged.
GameObject& BuildCrackedCube(engine::Engine& e, const Game06LookPtr& look) {
  const Game06Look& l = *look;
  GameObject& root = e.CreateObject("Ice Cube Cracked");
  // Shards lie on the ice, which is half a cube below the cube's centre.
  struct Shard {
    Vec3 at, size, euler;
  };
  // With a cube edge of 4.5 this is -2.25.
  const float floor = -S::kCube / 2;
  // Each shard's height above the floor is half its own height, 1.1 for one 2.2 high, so it rests
  // on the ice before it is tilted. The exception is the sixth, at 2.3, which lies on top of the
  // heap.
  const Shard shards[] = {
      {{-1.5f, floor + 1.1f, 0.4f}, {2.6f, 2.2f, 2.2f}, {0, 20, 14}},
      {{1.4f, floor + 0.9f, -0.5f}, {2.2f, 1.8f, 2.4f}, {8, -15, -20}},
      {{0.2f, floor + 0.6f, 1.8f}, {1.7f, 1.2f, 1.5f}, {0, 40, 25}},
      {{-3.1f, floor + 0.4f, -1.6f}, {1.3f, 0.8f, 1.1f}, {15, 10, 0}},
      {{3.2f, floor + 0.35f, 1.5f}, {1.1f, 0.7f, 1.3f}, {0, -30, 10}},
      {{0.5f, floor + 2.3f, -0.3f}, {1.5f, 1.4f, 1.3f}, {30, 25, 40}},
      {{-0.8f, floor + 0.25f, -3.0f}, {0.9f, 0.5f, 0.9f}, {0, 60, 0}},
      {{2.2f, floor + 0.25f, -2.6f}, {0.8f, 0.5f, 0.7f}, {0, 15, 30}},
      {{-2.3f, floor + 0.3f, 2.6f}, {0.9f, 0.6f, 0.8f}, {20, 70, 0}},
  };

  int i = 0;
  for (const Shard& s : shards) {
    // Every third shard, starting with the first, takes the opaque core material, and the rest the
    // translucent one.
    GameObject& b = AddBox(e, "Shard", &root, s.at, s.size, i++ % 3 == 0 ? l.iceCore : l.shard);
    b.transform().SetLocalEulerAngles(s.euler);
  }
  AddBox(e, "Frost Patch", &root, {0, floor + 0.05f, 0}, {7.5f, 0.1f, 6.5f}, l.snow);
  GameObject& chips = e.CreateObject("Ice Chips", &root);
  chips.transform().SetLocalPosition({0, floor + 1, 0});
  chips.AddComponent<engine::ParticleSystem>(engine::ParticleSystemDef{
      .duration = 0.4f,
      .looping = false,
      .lifetime = {0.6f, 1.2f},
      .startSpeed = {5, 10},
      .startSize = {0.2f, 0.5f},
      .startColor = Color::Hex(0xC9F1FB),
      .gravity = 20,
      .rateOverTime = 0,
      .bursts = {{0, 40}},
      .shape = engine::EmitShape::Cone,
      .coneAngle = 60,
      .colorOverLife = {{0, Color::White()}, {0.8f, Color::White()}, {1, Color{1, 1, 1, 0}}}});
  root.SetActive(false);
  return root;
}

// Two groups with different parents: the snowfield and mountains are children of the frame and
// move with it, while the start ice has no parent and is left behind as the frame moves on.
void BuildGame06Scenery(engine::Engine& e, GameObject& frame, const Game06LookPtr& look) {
  const Game06Look& l = *look;
  // The snowfield under everything travels with the frame, so it never ends.
  AddBox(e, "Snowfield", &frame, {0, -11.6f, 300}, {900, 1, 1400}, l.ground);
  GameObject& range = e.CreateObject("Mountains", &frame);
  range.transform().SetLocalPosition({0, -14, 360});
  const float xs[] = {-260, -180, -105, -40, 35, 110, 185, 255};
  const float hs[] = {55, 75, 48, 82, 60, 78, 50, 66};
  BoxBatch peaks, caps;
  for (int i = 0; i < 8; ++i) {
    // A box turned on its edge makes the peak; a smaller one caps it with snow.
    const Vec3 at{xs[i], 0, static_cast<float>(i % 3) * 25.f};
    // Turned by 45 degrees, a square of edge h has its tip 0.707 h above its centre, so h = 82
    // gives about 58 units. The lower half hangs below the range's origin.
    const float h = hs[i];
    peaks.Add(at, {h, h, 30}, {0, 0, 45});
    // The cap is 0.36 of the peak's size and sits at 0.64 of the tip's height. As 0.64 + 0.36 = 1,
    // the two tips meet; change one factor and the other must follow. Its front stands 0.55 nearer
    // the camera, so the snow covers the rock.
    caps.Add(at + Vec3(0, h * 0.707f * 0.64f, -0.3f), {h * 0.36f, h * 0.36f, 30.5f}, {0, 0, 45});
  }
  peaks.Build(e, "Peaks", range, l.mountain);
  caps.Build(e, "Peak Snow", range, l.mountainSnow);
  // The ice behind the start, where no piece lies yet.
  GameObject& start = e.CreateObject("Start Ice");
  // The ice is 60 long, so it spans z -70 to -10 and ends where a track piece centred on 0 begins.
  // The height is that of the ice's top in the scene.
  start.transform().SetPosition({0, -9, -40});
  AddBox(e, "Start Base", &start, {0, -1.1f, 0}, {2 * S::kTrackHalf + 0.4f, 1.2f, 60}, l.base);
  // Tiles and speed lines like the pieces', so the start reads as the same ice.
  BoxBatch tiles[3], streaks;
  // Same columns and shade order as in a track piece, so the coloured stripes run on without a
  // step.
  for (int i = 0; i < 9; ++i) {
    const float x = -S::kTrackHalf + 1 + 2 * static_cast<float>(i);
    tiles[i % 3].Add({x, -0.3f, 0}, {1.96f, 0.6f, 60});
    // Offsets come from i and k instead of the random generator, so the start looks the same every
    // time. For i = 1, k = 1 the line lies at x -6 + 0.3 = -5.7 and z -24 + 15 + 3 = -6, and is
    // 4.5 long.
    for (int k = 0; k < 4; ++k)
      streaks.Add({x + 0.3f * static_cast<float>((i + k) % 3 - 1), 0.01f,
                   -24 + 15.f * static_cast<float>(k) + 3.f * static_cast<float>(i % 4)},
                  {0.12f, 0.02f, 3.5f + static_cast<float>((i * 3 + k) % 3)});
  }
  for (int t = 0; t < 3; ++t) tiles[t].Build(e, "Start Tiles", start, l.tile[t]);
  streaks.Build(e, "Start Streaks", start, l.streak);
  for (float side : {-1.f, 1.f})
    AddBox(e, "Start Bank", &start, {side * (S::kTrackHalf + 1.2f), 0.1f, 0}, {2.4f, 1.4f, 60}, l.snow);
}

// The parts hang under the bear's model, so they follow its leans and turns.
void AddGame06Scarf(engine::Engine& e, GameObject& cubeBear, const Game06LookPtr& look) {
  const Game06Look& l = *look;
  // Round the neck, knotted at the back (the model's +z), the tail streaming behind.
  GameObject& scarf = e.CreateObject("Scarf", &cubeBear);
  scarf.transform().SetLocalPosition({0, 0.36f, 0});
  AddBox(e, "Band", &scarf, {0, 0, 0}, {1.1f, 0.2f, 0.92f}, l.scarf);
  // Larger than the band by 0.01 on each outer side, so the stripe shows on the surface instead of
  // being buried in it.
  AddBox(e, "Stripe", &scarf, {0, 0, 0}, {1.12f, 0.06f, 0.94f}, l.scarfStripe);
  AddBox(e, "Knot", &scarf, {0.18f, -0.02f, 0.5f}, {0.26f, 0.24f, 0.14f}, l.scarf);
  GameObject& tail = e.CreateObject("Tail", &scarf);
  tail.transform().SetLocalPosition({0.22f, -0.05f, 0.55f});
  tail.transform().SetLocalEulerAngles({-60, 0, 0});
  // The cloth is 0.64 long and centred 0.32 below the pivot, so its upper end stays at the knot
  // when a clip turns the tail.
  AddBox(e, "Tail Cloth", &tail, {0, -0.32f, 0}, {0.24f, 0.64f, 0.06f}, l.scarf);
  AddBox(e, "Tail Stripe", &tail, {0, -0.42f, 0}, {0.25f, 0.07f, 0.07f}, l.scarfStripe);
}

// The clips are written to follow one another: a lean starts and ends in the sliding pose, the
// stop starts from that pose, and the sad turn starts where the stop ends. Changing a pose at one
// end means changing its partner too.
void AddGame06BearClips(engine::Animation& anim) {
  using engine::AnimationClip;
  using engine::WrapMode;
  using Interp = engine::Interpolation;
  {  // Crouched on the ice, arms out for balance, a small bob.
    // First and last keys are equal in each moving track, so the loop has no jump.
    auto c = std::make_shared<AnimationClip>("G06_Slide", WrapMode::Loop, 0.8f);
    c->Position("", {{0, {0, 0, 0}}, {0.4f, {0, -0.05f, 0}}, {0.8f, {0, 0, 0}}}, Interp::Smooth);
    c->Euler("", {{0, {-8, 0, 0}}});
    c->Euler("Arm_L", {{0, {0, 0, -62}}, {0.4f, {0, 0, -70}}, {0.8f, {0, 0, -62}}}, Interp::Smooth);
    c->Euler("Arm_R", {{0, {0, 0, 62}}, {0.4f, {0, 0, 70}}, {0.8f, {0, 0, 62}}}, Interp::Smooth);
    c->Euler("Leg_L", {{0, {-12, 0, -6}}});
    c->Euler("Leg_R", {{0, {-12, 0, 6}}});
    c->Euler("Head", {{0, {0, 0, 0}}});
    // Puts the normal face back, undoing the swap made by the sad clip.
    c->Active("Head/Face", {{0, true}});
    c->Active("Head/FaceSad", {{0, false}});
    c->Euler("Scarf/Tail",
             {{0, {-62, 0, 0}},
              {0.2f, {-78, 0, 6}},
              {0.4f, {-64, 0, 0}},
              {0.6f, {-80, 0, -6}},
              {0.8f, {-62, 0, 0}}},
             Interp::Smooth);
    anim.AddClip(c);
  }
  // Leaning into a lane change: towards the model's +x is the bear's right.
  for (int dir : {-1, 1}) {
    auto c =
        std::make_shared<AnimationClip>(dir < 0 ? "G06_SlideRight" : "G06_SlideLeft", WrapMode::Once, 0.5f);
    // Right is dir -1, which gives a lean of -16. Both arms turn by 20 the other way, the left
    // from -62 to -42 and the right from 62 to 82, and the head turns back by 8, half the lean.
    const float lean = 16.f * static_cast<float>(dir);
    c->Euler("", {{0, {-8, 0, 0}}, {0.15f, {-8, 0, lean}}, {0.35f, {-8, 0, lean}}, {0.5f, {-8, 0, 0}}},
             Interp::Smooth);
    c->Position("", {{0, {0, 0, 0}}});
    c->Euler("Arm_L", {{0, {0, 0, -62}}, {0.15f, {0, 0, -62 - 20 * dir}}, {0.5f, {0, 0, -62}}},
             Interp::Smooth);
    c->Euler("Arm_R", {{0, {0, 0, 62}}, {0.15f, {0, 0, 62 - 20 * dir}}, {0.5f, {0, 0, 62}}}, Interp::Smooth);
    c->Euler("Head", {{0, {0, 0, 0}}, {0.15f, {0, 0, -lean * 0.5f}}, {0.5f, {0, 0, 0}}}, Interp::Smooth);
    anim.AddClip(c);
  }
  {  // Stopped by the cube: thrown back, arms up.
    auto c = std::make_shared<AnimationClip>("G06_SlideStop", WrapMode::Once, 0.45f);
    c->Euler("", {{0, {-8, 0, 0}}, {0.12f, {14, 0, 0}}, {0.45f, {4, 0, 0}}}, Interp::Smooth);
    c->Position("", {{0, {0, 0, 0}}, {0.12f, {0, 0.25f, 0.3f}}, {0.45f, {0, 0, 0.2f}}}, Interp::Smooth);
    c->Euler("Arm_L", {{0, {0, 0, -62}}, {0.12f, {0, 0, -150}}, {0.45f, {0, 0, -120}}}, Interp::Smooth);
    c->Euler("Arm_R", {{0, {0, 0, 62}}, {0.12f, {0, 0, 150}}, {0.45f, {0, 0, 120}}}, Interp::Smooth);
    c->Euler("Leg_L", {{0, {-12, 0, -6}}, {0.45f, {0, 0, 0}}});
    c->Euler("Leg_R", {{0, {-12, 0, 6}}, {0.45f, {0, 0, 0}}});
    anim.AddClip(c);
  }
  {  // Turns round to the camera with the sad face, arms low.
    // ClampForever holds the last pose, so the bear keeps facing the camera. The start values,
    // such as 4 degrees of pitch, z 0.2 and arms at 120, are the end values of the stop clip.
    auto c = std::make_shared<AnimationClip>("G05_SadFace", WrapMode::ClampForever, 0.35f);
    c->Euler("", {{0, {4, 0, 0}}, {0.35f, {0, 180, 0}}}, Interp::Smooth);
    c->Position("", {{0, {0, 0, 0.2f}}, {0.35f, {0, 0, -0.6f}}}, Interp::Smooth);
    c->Euler("Arm_L", {{0, {0, 0, -120}}, {0.35f, {0, 0, -10}}}, Interp::Smooth);
    c->Euler("Arm_R", {{0, {0, 0, 120}}, {0.35f, {0, 0, 10}}}, Interp::Smooth);
    c->Euler("Head", {{0, {0, 0, 0}}, {0.35f, {12, 0, 0}}}, Interp::Smooth);
    c->Euler("Scarf/Tail", {{0, {-62, 0, 0}}, {0.35f, {-8, 0, 0}}}, Interp::Smooth);
    // The faces are swapped at time 0, while the bear still has its back to the camera, so the
    // change itself is not seen.
    c->Active("Head/Face", {{0, false}});
    c->Active("Head/FaceSad", {{0, true}});
    anim.AddClip(c);
  }
}

}  // namespace moxel
