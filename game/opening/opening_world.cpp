// The opening's world of boxes: the floating meadow, the sky with its moon, the parrots, the
// feather and the shine of the magic.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "game/content/game_content/content_cache.h"
#include "game/content/shapes/moxel_shapes.h"
#include "game/opening/detail/opening_props.h"

namespace moxel::opening {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// A small repeatable scatter, so the layout is the same on every run.
struct Scatter {
  // The seed fixes the whole layout, and each draw advances it. Adding, removing or reordering
  // draws shifts everything scattered afterwards from the same Scatter.
  unsigned state;
  // The multiplication is meant to wrap, which unsigned arithmetic defines. The result uses bits 8
  // to 23, because the lowest bits of such a generator repeat after few steps. Dividing by 65535
  // makes both 0 and 1 possible results.
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xFFFF) / 65535.f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// at is the foot of the trunk, and the other parts are stacked from height. With height 2.2 the
// lower crown spans 1.95 to 3.45 and so swallows the trunk's top, while the light box reaches z =
// -1.2, just in front of the crown's face at -1.1, and therefore shows.
void Tree(engine::Engine& e, GameObject& parent, Vec3 at, float height, const engine::MaterialPtr& trunk,
          const engine::MaterialPtr& leaves, const engine::MaterialPtr& leavesLight) {
  GameObject& tree = e.CreateObject("Tree", &parent);
  tree.transform().SetLocalPosition(at);
  AddBox(e, "Trunk", &tree, {0, height / 2, 0}, {0.45f, height, 0.45f}, trunk);
  Boxes(e, "Crown", &tree,
        {{{0, height + 0.5f, 0}, {2.2f, 1.5f, 2.2f}}, {{0, height + 1.5f, 0}, {1.5f, 1.0f, 1.5f}}}, leaves);
  AddBox(e, "Crown Light", &tree, {0.35f, height + 0.95f, -0.5f}, {1.2f, 0.9f, 1.4f}, leavesLight);
}

// The meadow's rocky underside: columns of earth and stone hanging from the grass, deepest under
// the middle, each column's layers in their own shade so the edge reads as rough rock.
void BuildUnderside(engine::Engine& e, GameObject& island) {
  // Half sizes stay inside the grass slab's 9 by 8, so no column sticks out past the meadow's
  // edge. The x side fits 14 cells of 1.15 exactly.
  constexpr float kCell = 1.15f, kHalfX = 8.05f, kHalfZ = 7.05f;
  const Color shades[] = {Color::Hex(0xD8A57E), Color::Hex(0xC38E6E), Color::Hex(0xA88C9E),
                          Color::Hex(0x9A7F92), Color::Hex(0x8A7088)};
  std::vector<BoxSpec> layers[5];
  Scatter s{23};
  for (float x = -kHalfX + kCell / 2; x < kHalfX; x += kCell)
    for (float z = -kHalfZ + kCell / 2; z < kHalfZ; z += kCell) {
      // Distance from the middle scaled so that 1 is the rim of an ellipse. A corner column has
      // about 1.31 and is dropped, which rounds the rock off beneath the square grass.
      const float r = std::hypot(x / kHalfX, z / kHalfZ);
      if (r > 1.08f) continue;
      const float jitter = s.Range(-0.45f, 0.45f);
      // Near the middle, r = 0.09 gives roughly 5.5 before jitter; at r = 1 the formula gives
      // about 0.18, so even the largest jitter leaves the minimum of 0.7. The inner max keeps a
      // negative base out of pow, which would yield NaN; it matters once the cut-off above is
      // raised past about 1.087.
      const float depth = std::max(0.7f, 6.2f * std::pow(std::max(0.f, 1 - r * 0.92f), 1.4f) + jitter);
      // Earth near the grass, then stone; the shade of each band shifts a little per column.
      const float earth = std::min(depth, s.Range(0.55f, 0.95f));
      const int tone = s.Next() < 0.5f ? 0 : 1;
      layers[tone].push_back({{x, -0.6f - earth / 2, z}, {kCell, earth, kCell}});
      float top = -0.6f - earth;
      // Stacks stone until the column's depth is filled. With depth 3 and earth 0.7, 2.3 remains:
      // a band of 1.2 leaves 1.1, and the next is cut to what is left. The 0.05 margin avoids a
      // sliver from rounding, and a column that is all earth gets no stone.
      for (int band = 0; top > -0.6f - depth + 0.05f; ++band) {
        const float h = std::min(top + 0.6f + depth, s.Range(0.8f, 1.5f));
        const float inset = std::min(0.28f, 0.06f * band + s.Range(0, 0.06f));  // taper downwards
        // The remainder keeps the index at 2 to 4, the three stone shades; 0 and 1 are the earth
        // tones. Band 1 in a column of tone 1, without the random step, gives 2 + 2 = 4.
        const int stone = 2 + (band + tone + (s.Next() < 0.3f ? 1 : 0)) % 3;
        layers[stone].push_back({{x, top - h / 2, z}, {kCell - inset, h, kCell - inset}});
        top -= h;
      }
    }
  const char* names[] = {"Earth", "Earth Dark", "Rock", "Rock Mid", "Rock Dark"};
  // Collecting the boxes by shade first needs just one mesh and one object per shade instead of
  // one per box.
  for (int i = 0; i < 5; ++i) Boxes(e, names[i], &island, layers[i], FlatMaterial(shades[i]));
}

}  // namespace

engine::MaterialPtr Picture(const engine::TexturePtr& texture) {
  // The base colour is white so that it does not tint the picture.
  auto m = FlatMaterial(Color::White(), true, true);
  m->mainTexture = texture;
  return m;
}

// Joins boxes into one mesh with positions relative to its origin. Indices are 16 bits wide, so
// the vertices of all boxes together must not exceed 65536; split a longer list over several
// meshes.
engine::MeshPtr MergedBoxes(const std::vector<BoxSpec>& boxes) {
  auto out = std::make_shared<engine::Mesh>();
  for (const BoxSpec& b : boxes) {
    const auto box = engine::Mesh::Box(b.size);
    // Taken before this box's vertices are appended: it is the offset that turns the box's own
    // indices into indices of the merged mesh.
    const auto base = static_cast<uint16_t>(out->positions.size());
    for (const Vec3& p : box->positions) out->positions.push_back(p + b.position);
    out->normals.insert(out->normals.end(), box->normals.begin(), box->normals.end());
    out->uvs.insert(out->uvs.end(), box->uvs.begin(), box->uvs.end());
    for (uint16_t i : box->indices) out->indices.push_back(static_cast<uint16_t>(base + i));
  }
  // The positions were filled in directly, so the bounds have to be worked out once all of them
  // are in.
  out->RecalculateBounds();
  return out;
}

GameObject& Boxes(engine::Engine& e, const char* name, GameObject* parent, const std::vector<BoxSpec>& boxes,
                  const engine::MaterialPtr& mat) {
  GameObject& o = e.CreateObject(name, parent);
  o.AddComponent<engine::MeshRenderer>(MergedBoxes(boxes), mat);
  return o;
}

// from and to must differ, since a zero vector gives no direction to face.
engine::Quat LookAt(Vec3 from, Vec3 to) {
  return engine::LookRotation(to - from);
}

void BuildIsland(engine::Engine& e) {
  GameObject& island = e.CreateObject("Island");
  // The slab is 0.6 thick and centred at -0.3, which puts the meadow's surface at y = 0, where the
  // trees stand, and its bottom at -0.6, where BuildUnderside starts.
  Boxes(e, "Grass", &island, {{{0, -0.3f, 0}, {18, 0.6f, 16}}, {{-6.5f, 0.1f, 5}, {4, 0.3f, 4}}},
        FlatMaterial(Color::Hex(0xA9E2A2)));
  BuildUnderside(e, island);
  Boxes(e, "Stones", &island,
        {{{-2.6f, 0.2f, 2.5f}, {0.8f, 0.4f, 0.6f}},
         {{4.2f, 0.15f, -2.2f}, {0.5f, 0.3f, 0.5f}},
         {{6.4f, 0.3f, 5.2f}, {1.2f, 0.6f, 1}},
         {{-7.8f, -1.3f, -7.3f}, {1.4f, 1, 0.4f}}},
        FlatMaterial(Color::Hex(0xC4BBD8)));
  const auto green = FlatMaterial(Color::Hex(0x8FD18E)), greenLight = FlatMaterial(Color::Hex(0xB5E8A5));
  const auto blossom = FlatMaterial(Color::Hex(0xF6B7CF)), blossomLight = FlatMaterial(Color::Hex(0xFCD3E1));
  const auto trunk = FlatMaterial(Color::Hex(0xB8906E));
  Tree(e, island, {-4.6f, 0, 3.2f}, 2.2f, trunk, green, greenLight);
  Tree(e, island, {5.2f, 0, 4.6f}, 2.8f, trunk, blossom, blossomLight);
  Tree(e, island, {-1.8f, 0, 6.8f}, 3.2f, trunk, green, greenLight);
  Tree(e, island, {7.2f, 0, -1.2f}, 1.8f, trunk, blossom, blossomLight);
  // Flowers in four colours.
  const Color petals[] = {Color::Hex(0xFFFFFF), Color::Hex(0xFFD36B), Color::Hex(0xFF9EB5),
                          Color::Hex(0xB9A7FF)};
  // One Scatter runs through all four colours, so each colour continues the sequence and gets
  // different places.
  Scatter s{7};
  for (const Color& c : petals) {
    std::vector<BoxSpec> flowers;
    for (int i = 0; i < 14; ++i) {
      const float x = s.Range(-8, 8), z = s.Range(-7, 7);
      // A rejected place is not drawn again, so a colour may end up with fewer than 14 flowers.
      if (std::fabs(x) < 1.4f && std::fabs(z) < 1.4f) continue;  // the bear's stage stays clear
      flowers.push_back({{x, 0.12f, z}, {0.2f, 0.2f, 0.2f}});
    }
    Boxes(e, "Flowers", &island, flowers, FlatMaterial(c));
  }
  // Little islets drifting around the meadow.
  const Vec3 islets[] = {{-16, -3, 14}, {17, -1, 18}, {-12, 4, 30}, {20, 6, 34}};
  for (const Vec3& at : islets) {
    GameObject& islet = e.CreateObject("Islet", &island);
    islet.transform().SetLocalPosition(at);
    AddBox(e, "Top", &islet, {0, 0, 0}, {3, 0.5f, 3}, FlatMaterial(Color::Hex(0xA9E2A2)));
    // Its top, -0.9 + 0.65 = -0.25, meets the underside of the grass box exactly; change the two
    // heights together.
    AddBox(e, "Under", &islet, {0, -0.9f, 0}, {2.2f, 1.3f, 2.2f}, FlatMaterial(Color::Hex(0xE2BE98)));
  }
}

void BuildSky(engine::Engine& e, Vec3 moonCentre, float moonRadius) {
  GameObject& sky = e.CreateObject("Sky");
  // The moon: a disc of cubes facing the meadow, with a second layer for depth and a few craters.
  GameObject& moon = e.CreateObject("Moon", &sky);
  moon.transform().SetPosition(moonCentre);
  // The moon's own +z points away from the meadow, so the back layer sits at positive z and the
  // craters at negative z.
  moon.transform().SetRotation(engine::LookRotation(moonCentre - layout::kBearBase));
  // Scales the grid so that 6.5 cubes span the radius; a radius of 13 gives cubes of 2.
  const float cube = moonRadius / 6.5f;
  std::vector<BoxSpec> face, back, craters;
  for (int i = -7; i <= 7; ++i)
    for (int j = -7; j <= 7; ++j) {
      const float d = std::sqrt(static_cast<float>(i * i + j * j));
      const Vec3 p(i * cube, j * cube, 0);
      // Cell (6, 2) lies at 6.32 and belongs to the face, while (6, 3) at 6.71 does not. The
      // grid's outermost index, 7, always falls outside. The smaller limit for the back layer
      // keeps it hidden behind the rim when seen from the meadow.
      if (d <= 6.6f) face.push_back({p, {cube, cube, cube}});
      if (d <= 5.2f) back.push_back({p + Vec3(0, 0, cube), {cube, cube, cube}});
    }
  // Cell and reach of each crater. Reach 1 admits a * a + b * b up to 2 and so fills a block of
  // nine; reach 0 is a single cell. Each plate spans -0.65 to -0.45 cubes in z, standing out from
  // the face at -0.5 while still rooted in it.
  for (auto [i, j, r] : {std::tuple{-2, 2, 1}, std::tuple{3, -1, 1}, std::tuple{1, 4, 0},
                         std::tuple{-3, -3, 0}, std::tuple{4, 3, 0}})
    for (int a = -r; a <= r; ++a)
      for (int b = -r; b <= r; ++b)
        if (a * a + b * b <= r * r + 1)
          craters.push_back({{(i + a) * cube, (j + b) * cube, -cube * 0.55f}, {cube, cube, cube * 0.2f}});
  Boxes(e, "Face", &moon, face, FlatMaterial(palette::kMoon, true));
  Boxes(e, "Back", &moon, back, FlatMaterial(Color::Hex(0xF3E0A8), true));
  Boxes(e, "Craters", &moon, craters, FlatMaterial(Color::Hex(0xEBD595), true));
  // Stars around it and clouds around the meadow.
  Scatter s{11};
  std::vector<BoxSpec> stars;
  for (int i = 0; i < 40; ++i) {
    // Drawn into separate variables because C++ does not fix the order in which function arguments
    // are evaluated; drawing inside the Vec3 call could change the layout between compilers.
    const float x = s.Range(-60, 60);
    const float y = s.Range(-18, 40);
    const float z = s.Range(-5, 25);
    const Vec3 p = moonCentre + Vec3(x, y, z);
    const float size = s.Range(0.3f, 0.8f);
    stars.push_back({p, {size, size, size}});
  }
  Boxes(e, "Stars", &sky, stars, FlatMaterial(Color::Hex(0xFFFDF4), true));
  const Vec3 clouds[] = {{-14, 7, 22}, {12, 9, 26},  {-22, 2, 40}, {24, 3, 44},
                         {3, 13, 48},  {-8, -6, 18}, {14, -5, 12}, {-30, 10, 60}};
  std::vector<BoxSpec> puffs, shades;
  for (const Vec3& c : clouds) {
    // One draw sizes the whole cloud, so its parts keep their overlap. For w = 4 the main puff
    // ends 0.9 below the centre and the shade slab runs from 0.7 to 1.3 below, showing as a darker
    // underside.
    const float w = s.Range(3, 5);
    puffs.push_back({c, {w * 1.6f, w * 0.45f, w * 0.8f}});
    puffs.push_back({c + Vec3(-w * 0.3f, w * 0.35f, 0), {w * 0.8f, w * 0.45f, w * 0.7f}});
    puffs.push_back({c + Vec3(w * 0.35f, w * 0.25f, 0.2f), {w * 0.6f, w * 0.4f, w * 0.6f}});
    shades.push_back({c + Vec3(0, -w * 0.25f, 0), {w * 1.4f, w * 0.15f, w * 0.7f}});
  }
  Boxes(e, "Clouds", &sky, puffs, FlatMaterial(Color::Hex(0xFFFFFF)));
  Boxes(e, "Cloud Shades", &sky, shades, FlatMaterial(Color::Hex(0xE9E2FA)));
}

// The parrot faces +x, with its wings along z. The object names Body, Wing_L and Wing_R are also
// the names the flap clip animates, so renaming a part means changing the clip as well.
GameObject& BuildParrot(engine::Engine& e, GameObject& parent, Color body, Color wing) {
  GameObject& model = e.CreateObject("Model", &parent);
  const auto bodyMat = FlatMaterial(body), wingMat = FlatMaterial(wing);
  AddBox(e, "Body", &model, {0, 0, 0}, {0.7f, 0.45f, 0.42f}, bodyMat);
  AddBox(e, "Head", &model, {0.42f, 0.17f, 0}, {0.38f, 0.38f, 0.38f}, bodyMat);
  AddBox(e, "Crest", &model, {0.36f, 0.42f, 0}, {0.14f, 0.16f, 0.1f}, wingMat);
  AddBox(e, "Beak", &model, {0.66f, 0.1f, 0}, {0.16f, 0.14f, 0.14f}, FlatMaterial(Color::Hex(0xFFC247)));
  AddBox(e, "Tail", &model, {-0.52f, -0.06f, 0}, {0.42f, 0.1f, 0.26f}, wingMat);
  for (float side : {-1.f, 1.f}) {
    AddBox(e, "Eye", &model, {0.5f, 0.23f, 0.19f * side}, {0.11f, 0.11f, 0.02f},
           FlatMaterial(Color::White(), true));
    AddBox(e, "Pupil", &model, {0.52f, 0.23f, 0.2f * side}, {0.06f, 0.06f, 0.02f},
           FlatMaterial(Color::Hex(0x2D2438), true));
    GameObject& pivot = e.CreateObject(side < 0 ? "Wing_L" : "Wing_R", &model);
    // The pivot sits on the body's side, half of its 0.42 depth from the middle. The feathers are
    // centred half their length further out, so turning the pivot swings the wing from the
    // shoulder and not about its centre.
    pivot.transform().SetLocalPosition({0, 0.12f, 0.21f * side});
    AddBox(e, "Feathers", &pivot, {-0.02f, 0, 0.25f * side}, {0.46f, 0.06f, 0.5f}, wingMat);
  }
  const engine::ClipPtr& flap = ContentCache::Of(e).Once([] {
    auto c = std::make_shared<engine::AnimationClip>("ParrotFlap", engine::WrapMode::Loop, 0.32f);
    // The last key equals the first, so the loop closes without a jump. Wing_R uses the same
    // angles with the opposite sign, which makes the two wings beat as mirror images.
    c->Euler("Wing_L", {{0, {-45, 0, 0}}, {0.16f, {35, 0, 0}}, {0.32f, {-45, 0, 0}}},
             engine::Interpolation::Smooth);
    c->Euler("Wing_R", {{0, {45, 0, 0}}, {0.16f, {-35, 0, 0}}, {0.32f, {45, 0, 0}}},
             engine::Interpolation::Smooth);
    c->Position("Body", {{0, {0, 0, 0}}, {0.16f, {0, 0.04f, 0}}, {0.32f, {0, 0, 0}}},
                engine::Interpolation::Smooth);
    return engine::ClipPtr(c);
  });
  model.AddComponent<engine::Animation>().AddClip(flap);
  return model;
}

GameObject& BuildFeather(engine::Engine& e) {
  GameObject& feather = e.CreateObject("Feather");
  feather.transform().SetPosition(layout::kFeatherStart);
  // The tilt lives on this inner object, leaving the outer one's rotation free for whatever moves
  // the feather.
  GameObject& model = e.CreateObject("Quill", &feather);
  model.transform().SetLocalEulerAngles({0, 0, -20});
  AddBox(e, "Stem", &model, {0, 0, 0}, {0.035f, 1.0f, 0.035f}, FlatMaterial(Color::Hex(0xFFF6E0), true));
  const Color vane[] = {Color::Hex(0xB8F2F0), Color::Hex(0xD9C8FF), Color::Hex(0xFFD0E6)};
  for (int i = 0; i < 8; ++i) {
    const float y = -0.3f + i * 0.1f;
    // The sine runs over i + 1 out of 9, so neither end reaches zero width: the first vane is
    // about 0.12 wide and the middle two about 0.33. Vanes are 0.1 apart and 0.085 tall, which
    // leaves thin gaps between them.
    const float w = 0.34f * std::sin((i + 1) / 9.f * engine::kPi);
    AddBox(e, "Vane", &model, {0, y, 0}, {w, 0.085f, 0.02f}, FlatMaterial(vane[i % 3], true));
  }
  // A soft glitter trails the magic feather.
  feather.AddComponent<engine::ParticleSystem>(
      engine::ParticleSystemDef{.lifetime = {0.6f, 1.1f},
                                .startSpeed = {0.1f, 0.4f},
                                .startSize = {0.04f, 0.09f},
                                .startColor = Color::Hex(0xFFF3B0),
                                .gravity = -0.3f,
                                .rateOverTime = 18,
                                .shape = engine::EmitShape::Sphere,
                                .radius = 0.3f,
                                .colorOverLife = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}}});
  return feather;
}

GameObject& BuildShine(engine::Engine& e, GameObject& parent) {
  GameObject& shine = e.CreateObject("Shine", &parent);
  shine.transform().SetLocalPosition({0, 0.4f, 0.7f});
  GameObject& rays = e.CreateObject("Rays", &shine);
  std::vector<BoxSpec> beams;
  for (int i = 0; i < 10; ++i) {
    // Ten spokes, every other one longer, thinning outwards.
    const float a = i * engine::kPi / 5, len = i % 2 ? 2.0f : 2.9f;
    const Vec3 dir(std::cos(a), std::sin(a), 0);
    // r stays below len, so the size never drops under 0.2 * 0.2 = 0.04. A long spoke gets 7
    // pieces, shrinking from about 0.17 to 0.055, and a short one gets 4.
    for (float r = 1.0f; r < len; r += 0.28f) {
      const float size = 0.2f * (1.2f - r / len);
      beams.push_back({dir * r, {size, size, 0.04f}});
    }
  }
  Boxes(e, "Spokes", &rays, beams, FlatMaterial(Color::Hex(0xFFE9A0, 0.55f), true, true));
  // The spin is attached to Rays alone, so the glow disc beside it does not turn.
  auto& spin = rays.AddComponent<engine::Animation>();
  spin.AddClip(ShineSpin());
  GameObject& glow = e.CreateObject("Glow", &shine);
  glow.transform().SetLocalPosition({0, 0, 0.1f});
  glow.AddComponent<engine::MeshRenderer>(engine::Mesh::Disc(1.3f, 32),
                                          FlatMaterial(Color::Hex(0xFFF4C8, 0.4f), true, true));
  return shine;
}

void MoonNight::OnLateTick() {
  if (fallen_) return;
  // Makes the change happen once: the intensity is multiplied, and repeating that every tick would
  // darken the light towards black. It is set before the render system is looked up, so there is
  // no second attempt if none is found.
  fallen_ = true;
  auto* render = engine().GetSystem<engine::RenderSystem>();
  if (!render) return;
  render->settings.light.color = palette::kNightLight;
  render->settings.light.intensity *= 0.85f;
  render->settings.ambient = palette::kNightAmbient;
  render->settings.fog.color = palette::kNightSky;
  render->settings.fog.start = 110;  // the moon and the stars stay clear of the fog
  render->settings.fog.end = 420;
}

}  // namespace moxel::opening
