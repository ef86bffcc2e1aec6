/*
 * Builds the menu's 3D decorations out of coloured boxes and runs the small behaviours that keep
 * its interface in step. The logo and the drifting cubes are set up once and then moved by looping
 * animation clips, each started at a different time so that they do not move in unison. PageDots,
 * LockCaption and ButtonRowSlide hold no state of their own beyond their references and settings:
 * on each tick they read the page, the card's look or the menu's flags and bring their objects in
 * line. UiConfetti makes its pieces on creation, moves them itself and destroys its object at the
 * end.
 */
#include "game/menu/detail/menu_props.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_pages.h"
#include "game/content/shapes/moxel_shapes.h"

namespace moxel::menu_props {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Five rows of each letter, top row first.
struct Glyph {
  // Must match the length of all five rows, since BuildLogo reads that many characters from each;
  // a shorter row would be read past its end.
  int width;
  std::array<const char*, 5> rows;
};
const Glyph kLetters[] = {
    {5, {"X...X", "XX.XX", "X.X.X", "X...X", "X...X"}}, {4, {".XX.", "X..X", "X..X", "X..X", ".XX."}},
    {5, {"X...X", ".X.X.", "..X..", ".X.X.", "X...X"}}, {4, {"XXXX", "X...", "XXX.", "X...", "XXXX"}},
    {4, {"X...", "X...", "X...", "X...", "XXXX"}},
};
// One per letter, taken by the same index as kLetters, so a new letter needs a colour here as
// well.
const uint32_t kLetterColours[] = {0xF27CA8, 0xFFC94A, 0x5AB0E8, 0x6CCB8E, 0xFF8A5B};

}  // namespace

GameObject& BuildLogo(engine::Engine& e, Vec3 position) {
  constexpr float kVoxel = 0.44f, kCube = 0.4f;
  GameObject& root = e.CreateObject("Logo");
  root.transform().SetPosition(position);
  // Starts at -1 because each letter adds its width and a gap, and the last gap does not count: 27
  // - 1 = 26 columns, 11.44 units wide. The first column's centre is then at -5.72 + 0.22 = -5.5
  // and the last one's at 5.5.
  int columns = -1;
  for (const Glyph& g : kLetters) columns += g.width + 1;
  float x = -columns * kVoxel / 2 + kVoxel / 2;
  // One clip serves all letters. It sets the letter's own position, so the letter stays at the
  // origin and the offset x goes into its voxels; an offset on the letter itself would be
  // overwritten by the clip.
  auto bob = std::make_shared<engine::AnimationClip>("LetterBob", engine::WrapMode::Loop, 2.4f);
  bob->Position("", {{0, {0, 0, 0}}, {1.2f, {0, 0.18f, 0}}, {2.4f, {0, 0, 0}}},
                engine::Interpolation::Smooth);
  int index = 0;
  for (const Glyph& g : kLetters) {
    GameObject& letter = e.CreateObject("Letter " + std::to_string(index), &root);
    const auto mat = FlatMaterial(Color::Hex(kLetterColours[index]));
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < g.width; ++col)
        if (g.rows[row][col] == 'X')
          AddBox(e, "Voxel", &letter, {x + col * kVoxel, (2 - row) * kVoxel, 0}, Vec3(kCube), mat);
    auto& anim = letter.AddComponent<engine::Animation>();
    anim.AddClip(bob);
    anim.Play("LetterBob");
    // Each letter runs 0.35 s ahead of the one before it, which turns the common bob into a wave
    // along the word.
    anim.SetTime("LetterBob", index * 0.35f);
    x += (g.width + 1) * kVoxel;
    ++index;
  }
  return root;
}

void BuildSet(engine::Engine& e, float podiumTop) {
  GameObject& set = e.CreateObject("Set");
  // The heights hang on podiumTop: the slab's upper face lies exactly there, the base sinks 0.05
  // into both the slab above and the ground below, so no gap opens between them.
  AddBox(e, "Ground", &set, {0, podiumTop - 1.9f, 60}, {400, 1, 260}, FlatMaterial(Color::Hex(0xFFCFAE)));
  AddBox(e, "Podium Base", &set, {0, podiumTop - 0.95f, 0}, {9, 1.0f, 6.5f},
         FlatMaterial(Color::Hex(0xF7B98F)));
  AddBox(e, "Podium Top", &set, {0, podiumTop - 0.25f, 0}, {7.2f, 0.5f, 5},
         FlatMaterial(Color::Hex(0xFFF3E4)));
  // The steps overlap, and the extra 0.001 of height for each keeps their upper faces from lying
  // in the same plane and flickering.
  for (int i = 0; i < 3; ++i)
    AddBox(e, "Step", &set, {-5.6f + i * 0.5f, podiumTop - 1.45f + i * 0.001f, -2.4f - i * 0.7f},
           {1.2f, 0.4f, 1.2f}, FlatMaterial(Color::Hex(i % 2 ? 0xFFE3C6 : 0xFFD2A8)));

  // Drifting cubes, far enough back to sit behind the interface's edges.
  struct Drifter {
    Vec3 pos;
    float size;
    uint32_t colour;
  };
  const Drifter drifters[] = {
      {{-9.5f, 10.5f, 14}, 1.4f, 0xF27CA8}, {{9.8f, 12.5f, 20}, 1.8f, 0x5AB0E8},
      {{-12, 2.5f, 24}, 2.0f, 0xFFC94A},    {{11.5f, 3.5f, 16}, 1.2f, 0x6CCB8E},
      {{-6.5f, 15, 30}, 1.1f, 0xFFFFFF},    {{5, 16, 36}, 1.5f, 0xF27CA8},
      {{15, -2, 34}, 2.2f, 0xFFE0B2},       {{-15, 8, 40}, 2.4f, 0xB6A8D6},
      {{7.5f, 7.5f, 8}, 0.7f, 0xFFC94A},    {{-7.2f, 5.5f, 6}, 0.6f, 0x5AB0E8},
  };
  int i = 0;
  for (const Drifter& d : drifters) {
    // Two objects, so that the pivot carries the rise and fall while the cube under it turns on
    // its own.
    GameObject& pivot = e.CreateObject("Drifter", &set);
    pivot.transform().SetLocalPosition(d.pos);
    GameObject& cube = AddBox(e, "Cube", &pivot, {0, 0, 0}, Vec3(d.size), FlatMaterial(Color::Hex(d.colour)));
    cube.transform().SetLocalEulerAngles({20.f + i * 17, 30.f + i * 23, 10});
    // Lengths of 6, 7 or 8 s, with the highest point at half time. Position keys replace the
    // pivot's position, so each one includes d.pos; the first and last are equal and the loop
    // closes without a jump.
    auto clip = std::make_shared<engine::AnimationClip>("Drift", engine::WrapMode::Loop, 6 + i % 3);
    const float lift = 0.35f + 0.05f * (i % 4);
    clip->Position("", {{0, d.pos}, {3.f + (i % 3) * 0.5f, d.pos + Vec3(0, lift, 0)}, {6.f + i % 3, d.pos}},
                   engine::Interpolation::Smooth);
    // The yaw gains exactly 360 degrees, so the end looks like the start: cube 1 turns from 53 to
    // 413 in 7 s.
    clip->Euler("Cube", {{0, {20.f + i * 17, 30.f + i * 23, 10}},
                         {6.f + i % 3, {20.f + i * 17, 390.f + i * 23, 10}}});
    auto& anim = pivot.AddComponent<engine::Animation>();
    anim.AddClip(clip);
    anim.Play("Drift");
    anim.SetTime("Drift", i * 0.7f);
    ++i;
  }
}

GameObject& BuildSparkles(engine::Engine& e, GameObject* parent) {
  GameObject& o = e.CreateObject("Skin Sparkles", parent);
  // Nothing shows until someone plays it: playOnAwake is off and no particles flow over time, so
  // each play gives a single burst of 36. They keep their gold for 70% of their life, then fade
  // out.
  o.AddComponent<engine::ParticleSystem>(engine::ParticleSystemDef{
      .duration = 0.3f,
      .looping = false,
      .playOnAwake = false,
      .lifetime = {0.5f, 0.9f},
      .startSpeed = {3, 6},
      .startSize = {0.15f, 0.3f},
      .startColor = Color::Hex(0xFFE08A),
      .gravity = 2,
      .rateOverTime = 0,
      .bursts = {{0, 36}},
      .shape = engine::EmitShape::Sphere,
      .radius = 1.2f,
      .sizeOverLife = {{0, 1}, {1, 0.2f}},
      .colorOverLife = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color::Clear()}},
      .particleShape = engine::ParticleShape::Box});
  return o;
}

void PageDots::OnTick() {
  if (!pages) return;
  const int current = pages->CurrentPage();
  // A dot's place in the list is its page number. Dots that are gone are skipped, and a page
  // without a dot leaves them all off.
  for (int i = 0; i < static_cast<int>(dots.size()); ++i)
    if (dots[i]) {
      dots[i]->SetColor(i == current ? on : off);
      const float s = i == current ? 1.35f : 1.f;
      dots[i]->gameObject().transform().SetLocalScale({s, s, 1});
    }
}

engine::Prefab UiConfettiPrefab() {
  return engine::Prefab{[](engine::Engine& e) -> GameObject& {
    GameObject& o = e.CreateObject("Confetti");
    // The rect goes on first, so the pieces that UiConfetti creates as children have an interface
    // rect as their parent.
    o.AddComponent<engine::RectTransform>(engine::Vec2(10, 10));
    o.AddComponent<UiConfetti>();
    return o;
  }};
}

void UiConfetti::OnCreate() {
  const uint32_t colours[] = {0xF27CA8, 0xFFC94A, 0x5AB0E8, 0x6CCB8E, 0xFF8A5B};
  // Its own little generator: the burst's look must not move the game's random sequence.
  uint32_t state = 0x9E3779B9u;
  auto next = [&state] {
    // Unsigned arithmetic wraps around by definition, so the sequence is the same everywhere, and
    // with the fixed seed every burst looks alike. The upper 24 bits, divided by 2^24, give a
    // float from 0 up to but not including 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  pieces_.reserve(kPieces);
  for (int i = 0; i < kPieces; ++i) {
    GameObject& bit = engine().CreateObject("Piece", &gameObject());
    const float w = 14 + 10 * next();
    const float h = w * (0.45f + 0.3f * next());
    bit.AddComponent<engine::RectTransform>(engine::Vec2(w, h));
    // The pieces fly in front of the card, so they must not catch touches meant for the buttons
    // behind them.
    bit.AddComponent<engine::Image>(
        engine::ImageDef{.color = Color::Hex(colours[i % 5]), .raycastTarget = false});
    const float a = glm::radians(50.f + 80.f * next());  // a fan upwards
    const float speed = 700 + 700 * next();
    const float angle = 360 * next();
    // Between -540 and 540 degrees per second, so pieces turn both ways.
    const float spin = 360 * (next() - 0.5f) * 3;
    pieces_.push_back(
        {engine::Ref<GameObject>(&bit), {0, 0}, {std::cos(a) * speed, std::sin(a) * speed}, angle, spin});
  }
}

void UiConfetti::OnTick() {
  const float dt = engine().time.Delta();
  age_ += dt;
  // Full until the last half second, then down to nothing: at age 1.95 of 2.2 s the alpha is 0.5.
  const float fade = std::clamp((kLife - age_) / 0.5f, 0.f, 1.f);
  for (Piece& p : pieces_) {
    if (!p.object) continue;
    p.velocity.y -= 1900 * dt;
    // The limit of 1 matters on a very long frame: past 0.625 s the factor would turn negative and
    // throw the paper backwards; this way it just stops.
    p.velocity *= 1 - std::min(1.f, 1.6f * dt);  // paper drags in the air
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    p.object->transform().SetLocalPosition({p.position.x, p.position.y, 0});
    p.object->transform().SetLocalEulerAngles({0, 0, p.angle});
    if (auto* img = p.object->GetComponent<engine::Image>()) {
      Color c = img->color();
      c.a = fade;
      img->SetColor(c);
    }
  }
  // Comes after the loop, when the fade has already reached 0, so nothing visible vanishes at
  // once.
  if (age_ >= kLife) engine().Destroy(gameObject());
}

void LockCaption::OnTick() {
  if (!look || !caption) return;
  // Compares the texture object, not its picture, so lockedLook must be the very texture the card
  // is given; LockedLook returns the same one each time for an engine.
  const bool locked = look->sprite().texture == lockedLook;
  if (caption->activeSelf() != locked) caption->SetActive(locked);
}

void ButtonRowSlide::OnTick() {
  if (!menu) return;
  // The target is chosen anew on every tick, so a sheet opened or closed in mid-slide simply turns
  // the row around.
  const bool open = menu->showSetupPanel || menu->showlGameListPanel || menu->showLeaderboardPanel;
  const float shown = menu->aspectRatioFix ? tallShownY : shownY;
  menu->GUI_SwipePanel(gameObject(), open ? hiddenY : shown, MainMenu::kSlideSpeed);
}

}  // namespace moxel::menu_props
