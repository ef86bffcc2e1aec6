// The opening's signs: the maker's logo and its presents line, the product logo, and the
// bubbles over the bear and the parrot, painted in code.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text_mesh.h"
#include "game/opening/animated_texture.h"
#include "game/opening/detail/opening_props.h"
#include "game/opening/opening_scene_manager.h"

namespace moxel::opening {

using engine::Color;
using engine::GameObject;
using engine::TexturePtr;
using engine::Vec2;
using engine::Vec3;

namespace {

// Painting with soft edges: each shape blends over what is there.
void Blend(engine::Texture& t, int x, int y, Color c, float coverage) {
  // Shapes may overhang the canvas, as pixels outside are dropped here. Callers pass a raw
  // distance as coverage, so it can be negative, which paints nothing, or above 1, which is capped
  // below.
  if (x < 0 || y < 0 || x >= t.width() || y >= t.height() || coverage <= 0) return;
  const float a = c.a * std::min(coverage, 1.f);
  const Color d = t.GetPixel(x, y);
  // Colours are stored without alpha multiplied in, so the mix is divided by the resulting alpha.
  // Half-covered white on a clear pixel gives alpha 0.5 and stays white; on opaque black it gives
  // alpha 1 and mid grey.
  const float outA = a + d.a * (1 - a);
  // Two fully transparent layers would otherwise divide by zero in mix.
  if (outA <= 0) return;
  auto mix = [&](float s, float dd) { return (s * a + dd * d.a * (1 - a)) / outA; };
  t.SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

// Coverage falls from 1 to 0 across one pixel at the rim, measured at pixel centres: for r = 9 a
// distance of 8.5 gives 1, 9 gives 0.5 and 9.5 gives 0. The loops reach one pixel further so the
// soft rim is not cut.
void Disc(engine::Texture& t, float cx, float cy, float r, Color c) {
  for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x)
      Blend(t, x, y, c, r + 0.5f - std::hypot(x + 0.5f - cx, y + 0.5f - cy));
}

void RoundRect(engine::Texture& t, float x0, float y0, float x1, float y1, float r, Color c) {
  for (int y = static_cast<int>(y0); y < y1; ++y)
    for (int x = static_cast<int>(x0); x < x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // dx and dy tell how far the pixel lies outside the rectangle shrunk by r, and are 0 within
      // it. With x0 = 10 and r = 40, a centre at 10.5 halfway down has dx = 39.5 and full
      // coverage; in the corner both are 39.5, their length is about 55.9, and nothing is painted.
      const float dx = std::max({x0 + r - px, 0.f, px - (x1 - r)});
      const float dy = std::max({y0 + r - py, 0.f, py - (y1 - r)});
      Blend(t, x, y, c, r + 0.5f - std::hypot(dx, dy));
    }
}

// A filled triangle (no soft edge; small tails only).
void Triangle(engine::Texture& t, Vec2 a, Vec2 b, Vec2 c, Color col) {
  const int x0 = static_cast<int>(std::min({a.x, b.x, c.x})),
            x1 = static_cast<int>(std::max({a.x, b.x, c.x}));
  const int y0 = static_cast<int>(std::min({a.y, b.y, c.y})),
            y1 = static_cast<int>(std::max({a.y, b.y, c.y}));
  // Cross product whose sign tells on which side of the line p to q the point r lies.
  auto edge = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p(x + 0.5f, y + 0.5f);
      const float e0 = edge(a, b, p), e1 = edge(b, c, p), e2 = edge(c, a, p);
      // Either all signs agree one way or the other, so corners may be given in any winding.
      // Pixels on an edge count as inside, which closes the seam between two triangles sharing it.
      if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Blend(t, x, y, col, 1);
    }
}

// Starts fully transparent, so whatever is not painted stays see-through on the sign.
TexturePtr Canvas(int w, int h) {
  auto t = std::make_shared<engine::Texture>(w, h, Color::Clear());
  t->wrap = engine::Texture::Wrap::Clamp;
  return t;
}

// A white bubble with a shadow and a tail towards (tailX, bottom).
void Bubble(engine::Texture& t, float tailX, bool tailLeft) {
  const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
  const Color shade = Color::Hex(0x8C82A0, 0.35f), white = Color::White();
  RoundRect(t, 10, 14, w - 6, h * 0.78f + 4, 40, shade);
  // The canvas has y growing downwards. The tail starts at 0.74 of the height and the body,
  // painted after it, ends at 0.78, so its flat root is hidden. On the 160-pixel tweet canvas that
  // is 118.4 against 124.8, with the tip at y = 154 and x = 60 - 34 = 26.
  const float dir = tailLeft ? -1.f : 1.f;
  Triangle(t, {tailX - 22, h * 0.74f}, {tailX + 22, h * 0.74f}, {tailX + dir * 34, h - 6}, white);
  RoundRect(t, 6, 8, w - 10, h * 0.78f, 40, white);
}

// (x, y) is the centre of the note's head; the stem and flag rise from it towards smaller y.
void Note(engine::Texture& t, float x, float y, float s, Color c) {
  Disc(t, x, y, 11 * s, c);
  RoundRect(t, x + 7 * s, y - 46 * s, x + 12 * s, y + 1, 2, c);
  RoundRect(t, x + 7 * s, y - 46 * s, x + 30 * s, y - 36 * s, 3, c);
}

TexturePtr TweetTexture(int frame) {
  auto t = Canvas(192, 160);
  Bubble(*t, 60, true);
  const Color a = Color::Hex(0xFF8A7A), b = Color::Hex(0x6DB8F2), c = Color::Hex(0x9ED98E);
  // Offsets per frame and note, negative being up: frame 0 lifts the middle note from 80 to 72.
  // frame indexes this table directly and must be 0 to 2.
  const float hop[3][3] = {{0, -8, 0}, {-8, 0, -4}, {-4, -4, -8}};
  Note(*t, 48, 90 + hop[frame][0], 1, a);
  Note(*t, 96, 80 + hop[frame][1], 0.9f, b);
  Note(*t, 140, 92 + hop[frame][2], 0.8f, c);
  return t;
}

TexturePtr AttentionTexture(float scale) {
  auto t = Canvas(128, 128);
  // The scale changes the painted radius, not the canvas, so frames of different scale can swap on
  // one quad. At scale 1 the shadow reaches y = 66 + 56 = 122, still inside the 128 pixels.
  const float r = 56 * scale;
  Disc(*t, 64, 66, r, Color::Hex(0xB0506A, 0.35f));
  Disc(*t, 64, 62, r, Color::Hex(0xFF7A6B));
  RoundRect(*t, 64 - 9 * scale, 62 - 36 * scale, 64 + 9 * scale, 62 + 12 * scale, 8 * scale, Color::White());
  Disc(*t, 64, 62 + 28 * scale, 9 * scale, Color::White());
  return t;
}

TexturePtr DreamTexture() {
  auto t = Canvas(256, 224);
  Bubble(*t, 196, false);
  // The moon it dreams of, with stars, and a little bear flying up to it.
  Disc(*t, 128, 80, 48, Color::Hex(0xFFE7A0));
  Disc(*t, 112, 66, 9, Color::Hex(0xF2D27E));
  Disc(*t, 146, 96, 7, Color::Hex(0xF2D27E));
  Disc(*t, 140, 60, 5, Color::Hex(0xF2D27E));
  for (auto [x, y] :
       {std::pair{44.f, 40.f}, std::pair{214.f, 52.f}, std::pair{60.f, 128.f}, std::pair{206.f, 136.f}})
    Disc(*t, x, y, 5, Color::Hex(0xB9A7FF));
  const Color fur = Color::Hex(0xB07A4F);
  Disc(*t, 62, 150, 14, fur);
  Disc(*t, 52, 138, 6, fur);
  Disc(*t, 72, 138, 6, fur);
  RoundRect(*t, 40, 152, 84, 164, 5, fur);  // arms spread to fly
  // Three dots climb from beside the bear at (84, 132) to (104, 112), which already lies on the
  // moon.
  for (int i = 0; i < 3; ++i) Disc(*t, 84 + i * 10.f, 132 - i * 10.f, 3, Color::Hex(0xB9A7FF));
  return t;
}

// An isometric cube: a light top, the colour on the left, a shade on the right.
void IsoCube(engine::Texture& t, float cx, float cy, float s, Color c) {
  // 0.866 is about the cosine of 30 degrees, which makes the slanted edges as long as the upright
  // ones: width 0.866 s and rise s / 2 give length s. The cube spans s above and below its centre.
  const float w = 0.866f * s;
  const Vec2 top(cx, cy - s), left(cx - w, cy - s / 2), right(cx + w, cy - s / 2), mid(cx, cy);
  const Vec2 lowLeft(cx - w, cy + s / 2), lowRight(cx + w, cy + s / 2), bottom(cx, cy + s);
  auto shade = [&](float k) { return Color{c.r * k, c.g * k, c.b * k, 1}; };
  // Moves each channel part of the way to white, where shade scales it towards black: a channel of
  // 0.6 becomes 0.78 with lift 0.45 and 0.48 with shade 0.8.
  auto lift = [&](float k) {
    return Color{c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, 1};
  };
  Triangle(t, top, right, mid, lift(0.45f));
  Triangle(t, top, mid, left, lift(0.45f));
  Triangle(t, left, mid, bottom, c);
  Triangle(t, left, bottom, lowLeft, c);
  Triangle(t, mid, right, lowRight, shade(0.8f));
  Triangle(t, mid, lowRight, bottom, shade(0.8f));
}

// The maker's mark: three cubes stacked, two below and one on top.
TexturePtr MarkTexture() {
  auto t = Canvas(256, 256);
  const float s = 52;
  IsoCube(*t, 128 - 0.866f * s, 150, s, Color::Hex(0xFF8A7A));
  IsoCube(*t, 128 + 0.866f * s, 150, s, Color::Hex(0x6DB8F2));
  // Painted last so that it covers the lower cubes where they overlap. The lower pair sit one
  // half-width to either side of x = 128 and meet there.
  IsoCube(*t, 128, 150 - s, s, Color::Hex(0xFFD36B));
  return t;
}

TexturePtr MoxelRowTexture() {
  auto t = Canvas(512, 112);
  const Color cubes[] = {Color::Hex(0xFF8A7A), Color::Hex(0xFFD36B), Color::Hex(0x9ED98E),
                         Color::Hex(0x6DB8F2), Color::Hex(0xC39BFF)};
  for (int i = 0; i < 5; ++i) IsoCube(*t, 56 + i * 100.f, 56 + (i % 2 ? -6.f : 6.f), 34, cubes[i]);
  return t;
}

engine::TextMesh& Words(engine::Engine& e, const char* name, GameObject& parent, Vec3 at,
                        const std::string& text, float emHeight, Color c) {
  // emHeight is the em's height in world units: 0.62 gives a characterSize of about 0.0646, and 96
  // units of a tenth of that make 0.62 again.
  GameObject& o = e.CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  // One font-size unit is characterSize / 10 world units, and the font's own size is 96 units.
  return o.AddComponent<engine::TextMesh>(
      engine::TextMeshDef{.text = text, .characterSize = emHeight / 9.6f, .color = c});
}

// Keep size in the canvas's proportions or the painted discs turn oval; the speech bubble's 2.2 by
// 1.925 matches its 256 by 224 pixels.
GameObject& Sign(engine::Engine& e, const char* name, GameObject& parent, Vec3 at, Vec2 size,
                 const TexturePtr& tex) {
  GameObject& o = e.CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  o.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(size), Picture(tex));
  return o;
}

}  // namespace

GameObject& BuildMakerLogo(engine::Engine& e, GameObject& stage) {
  GameObject& logo = e.CreateObject("QVLogo", &stage);
  // Placed 9 units to one side of kLogoX, while BuildPresentsLine goes 9 units to the other, so
  // the two begin 18 units apart.
  logo.transform().SetLocalPosition({OpeningSceneManager::kLogoX - 9, 0.7f, 0});
  Sign(e, "Mark", logo, {0, 0.8f, 0}, {1.9f, 1.9f}, MarkTexture());
  Words(e, "Name", logo, {0, -0.55f, 0}, "moxel team", 0.62f, palette::kInk);
  return logo;
}

GameObject& BuildPresentsLine(engine::Engine& e, GameObject& stage) {
  GameObject& line = e.CreateObject("Presents", &stage);
  line.transform().SetLocalPosition({OpeningSceneManager::kLogoX + 9, -0.75f, 0});
  Words(e, "Text", line, {0, 0, 0}, "presents", 0.42f, palette::kSoftInk);
  return line;
}

GameObject& BuildProductLogo(engine::Engine& e, GameObject& holder) {
  GameObject& logo = e.CreateObject("MXLogo", &holder);
  logo.transform().SetLocalPosition({0, -2.2f, 0});
  // Violet letters in a white rim over a deep shadow: they read on the pale sky and on clouds.
  Words(e, "Shadow", logo, {0.07f, -0.09f, 0.03f}, "moxel", 1.2f, Color::Hex(0x3A2E80));
  // Eight white copies, 45 degrees apart on a circle of 0.045, add up to an outline. Smaller z is
  // nearer the viewer here: title at 0, rim at 0.015, shadow at 0.03.
  for (int i = 0; i < 8; ++i) {
    const float a = i * engine::kPi / 4;
    Words(e, "Rim", logo, {std::cos(a) * 0.045f, std::sin(a) * 0.045f, 0.015f}, "moxel", 1.2f,
          Color::White());
  }
  Words(e, "Title", logo, {0, 0, 0}, "moxel", 1.2f, palette::kTitle);
  Sign(e, "Moxels", logo, {0, 0.95f, 0.01f}, {3.0f, 0.66f}, MoxelRowTexture());
  return logo;
}

GameObject& BuildSpeechBubble(engine::Engine& e, GameObject& parent) {
  return Sign(e, "Dialog", parent, {-1.75f, 2.75f, -0.5f}, {2.2f, 1.925f}, DreamTexture());
}

GameObject& BuildTweetBubble(engine::Engine& e, GameObject& parent) {
  GameObject& bubble = Sign(e, "Tweet", parent, {0.7f, 1.0f, -0.3f}, {1.5f, 1.25f}, TweetTexture(0));
  auto& flip = bubble.AddComponent<AnimatedTexture>();
  // The quad already shows frame 0, so the slots hold frames 1, 2 and 0 and the first slot brings
  // a new picture.
  flip.texture1 = TweetTexture(1);
  flip.texture2 = TweetTexture(2);
  flip.texture3 = TweetTexture(0);
  flip.frequency = 0.18f;
  return bubble;
}

GameObject& BuildAttentionMark(engine::Engine& e, GameObject& parent) {
  GameObject& mark =
      Sign(e, "Attention", parent, {0.85f, 2.45f, -0.5f}, {0.75f, 0.75f}, AttentionTexture(0.8f));
  // A pulse back and forth over four sizes, on real time like an interface blink.
  auto& pulse = mark.AddComponent<AnimatedTexture>();
  pulse.unscaledTime = true;
  pulse.frequency = 0.08f;
  // The first slot repeats the scale the quad is built with, so the pulse grows from the size
  // already on screen.
  pulse.texture1 = AttentionTexture(0.8f);
  pulse.texture2 = AttentionTexture(0.87f);
  pulse.texture3 = AttentionTexture(0.94f);
  pulse.texture4 = AttentionTexture(1.0f);
  return mark;
}

}  // namespace moxel::opening
