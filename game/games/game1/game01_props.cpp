/*
 * Builds Game 1's obstacles, ground and scenery out of flat-coloured boxes. The factories return
 * prefabs whose lambdas hold their own copies of the material pointers, so a prefab stays usable
 * after the Game01Materials it was made from is gone, and the pieces it spawns share materials. A
 * run creates a root, puts colliders and boxes on it and ends by naming one child for Recycle to
 * watch. Obstacles and ground carry colliders, while cliffs, rocks and mountains are there for the
 * eye alone.
 */
#include "game/games/game1/game01_props.h"

#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/shapes/moxel_shapes.h"
#include "game/games/game1/g01_world.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Recycles the piece once it is behind the camera.
void Recycle(GameObject& viewed, GameObject& root, bool isObstacle, float seconds = 2) {
  // The component goes on the child that is watched and reaches the whole piece through parent, so
  // the child chosen must be in view for as long as the piece matters.
  auto& d = viewed.AddComponent<G01_ObjDisable>();
  d.parent = &root;
  d.isObstacle = isObstacle;
  d.disableTimer = seconds;
}

// A column of candy-coloured blocks from y0 upward (dir 1) or downward (dir -1).
void Column(engine::Engine& e, GameObject& art, float y0, float dir, int blocks, const char* name,
            const Game01Materials& m) {
  GameObject& col = e.CreateObject(name, &art);
  AddBox(e, "Cap", &col, {0, y0 + dir * 0.5f, 0}, {3.6f, 1.0f, 3.6f}, m.cap);
  for (int i = 0; i < blocks; ++i) {
    // The cap takes the first unit from y0 and the blocks follow in steps of 1.5. With y0 = 4.6
    // and dir 1, the cap spans 4.6 to 5.6 and block 0, centred at 6.35, spans 5.6 to 7.1.
    const float y = y0 + dir * (1.0f + 1.5f * i + 0.75f);
    const float w = (i % 2 == 0) ? 3.0f : 2.7f;
    // The sideways shift runs through -0.12, 0 and 0.12 as i grows, widths repeat after two blocks
    // and colours after four, so the stack looks uneven without any random numbers.
    AddBox(e, "Block", &col, {((i * 7) % 3 - 1) * 0.12f, y, 0}, {w, 1.5f, w}, m.blocks[i % 4]);
  }
}

}  // namespace

Game01Materials Game01Materials::Make() {
  Game01Materials m;
  m.blocks[0] = FlatMaterial(Color::Hex(0xFFB4A2));
  m.blocks[1] = FlatMaterial(Color::Hex(0xFFD6A5));
  m.blocks[2] = FlatMaterial(Color::Hex(0xCDEAC0));
  m.blocks[3] = FlatMaterial(Color::Hex(0xA0CED9));
  m.cap = FlatMaterial(Color::Hex(0xFFFFFF));
  m.grass = FlatMaterial(Color::Hex(0x8FD694));
  m.soil = FlatMaterial(Color::Hex(0xC9A27E));
  m.rock = FlatMaterial(Color::Hex(0xD8C3A5));
  m.moss = FlatMaterial(Color::Hex(0xA8D5A2));
  m.stone = FlatMaterial(Color::Hex(0xB8B3C7));
  m.hill = FlatMaterial(Color::Hex(0x9DB8E0));
  m.snow = FlatMaterial(Color::Hex(0xF4F7FF));
  return m;
}

// The root's origin is the middle of the gap. The score trigger spans x 0 to 1.2, so it starts at
// the obstacle's centre line and ends inside the solid halves, which reach to 1.6.
engine::Prefab Game01Obstacle(float gap, const Game01Materials& m) {
  return engine::Prefab{[gap, m](engine::Engine& e) -> GameObject& {
    GameObject& root = e.CreateObject("Obstacle");
    root.SetTag("Obstacle");
    // The score zone first: it is the first box collider of the object.
    root.AddComponent<engine::BoxCollider2D>(
        engine::BoxCollider2DDef{.size = {1.2f, gap}, .offset = {0.6f, 0}, .isTrigger = true});
    // Both solid halves start exactly where the gap ends: for a gap of 9.2 the upper one is
    // centred at 4.6 + 18 = 22.6 and spans 4.6 to 40.6.
    const float half = gap / 2;
    const float length = 36;
    root.AddComponent<engine::BoxCollider2D>(
        engine::BoxCollider2DDef{.size = {3.2f, length}, .offset = {0, half + length / 2}});
    root.AddComponent<engine::BoxCollider2D>(
        engine::BoxCollider2DDef{.size = {3.2f, length}, .offset = {0, -half - length / 2}});
    GameObject& art = e.CreateObject("Art", &root);
    // The lookup below finds the watched cap by the names "Top" and "Cap", so they must change
    // together with it.
    Column(e, art, half, 1, 22, "Top", m);
    Column(e, art, -half, -1, 22, "Bottom", m);
    // The top cap is what the view test watches (it is on screen whenever the obstacle is).
    GameObject* topCap = art.FindChild("Top")->FindChild("Cap");
    Recycle(*topCap, root, true);
    return root;
  }};
}

engine::Prefab Game01Ground(const Game01Materials& m) {
  return engine::Prefab{[grass = m.grass, soil = m.soil](engine::Engine& e) -> GameObject& {
    GameObject& root = e.CreateObject("Ground");
    // Collider, grass and soil take their width from the spacing constant, so pieces set that far
    // apart meet without a gap.
    const float w = G01_GenerateObstacles::kGroundSpacing;
    root.AddComponent<engine::BoxCollider2D>(engine::BoxCollider2DDef{.size = {w, 4}});
    // Grass spans y 1.2 to 2 and soil -2 to 1.2, which together fill the collider's height of 4.
    GameObject& top = AddBox(e, "Grass", &root, {0, 1.6f, 0}, {w, 0.8f, 24}, grass);
    AddBox(e, "Soil", &root, {0, -0.4f, 0}, {w, 3.2f, 24}, soil);
    for (int i = 0; i < 9; ++i)
      AddBox(e, "Tuft", &root, {-w / 2 + 4 + i * 7.3f, 2.3f, -6.f + (i % 3) * 3}, {1.2f, 0.6f, 1.2f}, grass);
    Recycle(top, root, false, 3);
    return root;
  }};
}

engine::Prefab Game01Cliff(const Game01Materials& m) {
  return engine::Prefab{[rock = m.rock, moss = m.moss](engine::Engine& e) -> GameObject& {
    GameObject& root = e.CreateObject("Cliff");
    GameObject& body = AddBox(e, "Cliff Body", &root, {0, 30, 0}, {60, 80, 40}, rock);
    // The top overhangs the body by one unit on all sides and sinks one unit into it (69 against
    // 70), so no seam shows.
    AddBox(e, "Cliff Top", &root, {0, 71, 0}, {62, 4, 42}, moss);
    AddBox(e, "Cliff Step", &root, {24, 10, -14}, {26, 40, 20}, rock);
    Recycle(body, root, false, 4);
    return root;
  }};
}

engine::Prefab Game01Rock(const Game01Materials& m) {
  return engine::Prefab{[stone = m.stone](engine::Engine& e) -> GameObject& {
    GameObject& root = e.CreateObject("Rock");
    GameObject& body = AddBox(e, "Rock Body", &root, {0, 0.5f, 0}, {1, 1, 1}, stone);
    AddBox(e, "Rock Top", &root, {0.1f, 1.1f, 0}, {0.6f, 0.4f, 0.7f}, stone);
    Recycle(body, root, false, 3);
    return root;
  }};
}

engine::Prefab Game01Mountain(const Game01Materials& m) {
  return engine::Prefab{[hill = m.hill, snow = m.snow](engine::Engine& e) -> GameObject& {
    GameObject& root = e.CreateObject("Mountain");
    // A box turned on its edge makes the peak; a smaller one caps it with snow.
    GameObject& peak = AddBox(e, "Peak", &root, {0, 0, 0}, {0.7f, 0.7f, 0.7f}, hill);
    // Turned by 45 degrees, the box of 0.7 reaches about 0.49 above the origin. The snow's tip
    // lies at about 0.55, and its greater depth brings it in front of the peak's face.
    peak.transform().SetLocalEulerAngles({0, 0, 45});
    GameObject& cap = AddBox(e, "Snow", &root, {0, 0.38f, -0.02f}, {0.24f, 0.24f, 0.72f}, snow);
    cap.transform().SetLocalEulerAngles({0, 0, 45});
    Recycle(peak, root, false, 4);
    return root;
  }};
}

}  // namespace moxel
