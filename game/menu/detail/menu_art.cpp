/*
 * Paints the menu's pictures from flat shapes and shaded cubes and hands them out as textures.
 * Shapes go down back to front, so the order of the statements is the depth order of a scene.
 * GameArt picks a scene painter by number, rounds the corners and keeps the result per engine; the
 * overlays, podium, coin and dot are kept after their first request too, while SkyGradient paints
 * a new texture at each call. Scenes count in texels from the top left with y down, and LookPoint
 * brings the header's centred, y-up card layout into that frame.
 */
#include "game/menu/detail/menu_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/content/game_content/content_cache.h"
#include "game/content/paint/painter.h"

namespace moxel::menu_art {

using engine::Color;
using engine::Vec2;

namespace {

// The card's 440 x 300 art area at 0.75 texels per unit, the density of kLookScale; if one changes
// without the other, LockedLook's veil no longer has the size of the art.
constexpr int kArtW = 330, kArtH = 225;
constexpr float kLookScale = 0.75f;  // texels per canvas unit of the card looks
const Color kInk = Color::Hex(0x4A3F5C);

Color Alpha(uint32_t hex, float a) {
  return Color::Hex(hex, a);
}

// Shades of a colour, for the cube faces drawn by hand (eyes, snouts) next to Painter::Cube.
Color Mix(Color c, Color with, float k) {
  // k = 0 gives c and k = 1 gives with; the alpha stays that of c, so mixing never changes how
  // see-through a shape is.
  return {c.r + (with.r - c.r) * k, c.g + (with.g - c.g) * k, c.b + (with.b - c.b) * k, c.a};
}

// A cube of size s centred at c (front face), depth s / 3.
void Box(Painter& p, Vec2 c, Vec2 size, Color color, float depth = -1) {
  // A negative depth asks for the default, 34% of the shorter side: a 30 x 22 box gets about 7.5.
  // Zero is passed on as it is.
  p.Cube(c - size / 2.f, c + size / 2.f, depth < 0 ? std::min(size.x, size.y) * 0.34f : depth, color);
}

// The hero as the game builds it: a box body with its belly, a box head with box ears, a snout
// block and the face's dots, box paws; s is the head's width. armsUp lifts the paws to fly.
void Bear(Painter& p, Vec2 c, float s, bool armsUp = false, Color fur = Color::Hex(0xB07A4F)) {
  const Color muzzle = Color::Hex(0xF3DEC0), dark = Color::Hex(0x3A2A24), blush = Color::Hex(0xF29A9A, 0.8f);
  for (float side : {-1.f, 1.f})  // the ears sit behind the head
    Box(p, c + Vec2(side * 0.36f, -0.5f) * s, Vec2(0.3f, 0.26f) * s, fur);
  // Offsets are in head widths from the head's centre. Raised paws are wide and stick out beside
  // the chin; lowered ones are tall and hang along the body, which is painted after them and
  // covers their inner edge.
  for (float side : {-1.f, 1.f}) {
    const Vec2 paw = armsUp ? Vec2(side * 0.66f, 0.28f) : Vec2(side * 0.6f, 0.78f);
    Box(p, c + paw * s, armsUp ? Vec2(0.42f, 0.22f) * s : Vec2(0.24f, 0.5f) * s, Mix(fur, dark, 0.12f));
  }
  // The feet end 1.25 s below c, which is how a scene sets the bear on something. They come before
  // the body, whose lower edge at 1.11 s hides their tops at 0.99 s.
  for (float side : {-1.f, 1.f}) Box(p, c + Vec2(side * 0.25f, 1.12f) * s, Vec2(0.32f, 0.26f) * s, fur);
  Box(p, c + Vec2(0, 0.72f) * s, Vec2(0.92f, 0.78f) * s, fur);  // body
  p.RoundRect(c + Vec2(-0.26f, 0.5f) * s, c + Vec2(0.26f, 0.98f) * s, 0.04f * s, muzzle);
  Box(p, c, Vec2(1.0f, 0.86f) * s, fur);  // head
  Box(p, c + Vec2(0, 0.2f) * s, Vec2(0.42f, 0.26f) * s, muzzle, 0.1f * s);
  p.RoundRect(c + Vec2(-0.09f, 0.1f) * s, c + Vec2(0.09f, 0.19f) * s, 0.02f * s, dark);
  for (float side : {-1.f, 1.f}) {
    p.Circle(c + Vec2(side * 0.22f, -0.08f) * s, 0.075f * s, dark);
    p.Circle(c + Vec2(side * 0.2f, -0.11f) * s, 0.025f * s, Color::White());
    p.Circle(c + Vec2(side * 0.33f, 0.1f) * s, 0.06f * s, blush);
  }
}

// A cloud of white boxes, as the games stack them.
void Cloud(Painter& p, Vec2 c, float s, Color color) {
  Box(p, c + Vec2(-0.3f, -0.35f) * s, Vec2(0.8f, 0.45f) * s, color);
  Box(p, c + Vec2(0.35f, -0.25f) * s, Vec2(0.6f, 0.4f) * s, color);
  Box(p, c, Vec2(1.6f, 0.45f) * s, color);
}

void Stars(Painter& p, const std::vector<std::array<float, 3>>& stars, Color color) {
  // Each entry is x, y and half the side: {24, 30, 2} becomes a 4 x 4 square from (22, 28) to (26,
  // 32).
  for (const auto& s : stars)
    p.RoundRect({s[0] - s[2], s[1] - s[2]}, {s[0] + s[2], s[1] + s[2]}, 0.5f, color);
}

// A moon of cubes: a disc of square cells with a few darker ones.
void Moon(Painter& p, Vec2 c, float r, Color face, Color crater) {
  // The disc is seven cells wide, so a cell is 2r / 7; r = 34 gives cells of about 9.7 texels.
  const float cell = r / 3.5f;
  for (int i = -4; i <= 4; ++i)
    for (int j = -4; j <= 4; ++j) {
      // 13 keeps the cell (3, 2), as 9 + 4 = 13, and drops (3, 3) and the whole outer ring at 4,
      // which leaves a rounded outline instead of a square.
      if (i * i + j * j > 13) continue;
      const bool dent = (i == -1 && j == -1) || (i == 2 && j == 1) || (i == 0 && j == 2);
      const Vec2 at = c + Vec2(i, j) * cell;
      // Each cell grows by 0.3 texels on every side, so neighbours overlap and no sky shows
      // through the seams between them.
      p.RoundRect(at - Vec2(cell / 2 + 0.3f), at + Vec2(cell / 2 + 0.3f), 0, dent ? crater : face);
    }
}

void Parrot(Painter& p, Vec2 c, float s, Color body, Color wing, bool asleep) {
  // The bird looks to the right: from the tail's end at -0.8 s to the beak's tip at 0.83 s, it is
  // about 1.6 s long.
  Box(p, c + Vec2(-0.55f, 0.05f) * s, Vec2(0.5f, 0.16f) * s, wing);  // tail
  Box(p, c, Vec2(0.8f, 0.55f) * s, body);
  Box(p, c + Vec2(-0.05f, 0.02f) * s, Vec2(0.42f, 0.3f) * s, wing, 0.08f * s);
  Box(p, c + Vec2(0.45f, -0.3f) * s, Vec2(0.46f, 0.44f) * s, body);  // head
  Box(p, c + Vec2(0.74f, -0.24f) * s, Vec2(0.18f, 0.14f) * s, Color::Hex(0xFFC247), 0.06f * s);
  const Vec2 eye = c + Vec2(0.5f, -0.36f) * s;
  // A closed eye is a thin bar, 0.16 s by 0.03 s, at the place where the open one is a dot.
  if (asleep)
    p.RoundRect(eye - Vec2(0.08f, 0.015f) * s, eye + Vec2(0.08f, 0.015f) * s, 0.01f * s,
                Color::Hex(0x2D2438));
  else
    p.Circle(eye, 0.05f * s, Color::Hex(0x2D2438));
}

void TappyJourney(Painter& p) {
  p.VerticalGradient(Color::Hex(0x8FD3F4), Color::Hex(0xE6F6FD));
  Box(p, {276, 40}, {34, 34}, Color::Hex(0xFFE98A));
  Cloud(p, {80, 48}, 40, Color::White());
  Cloud(p, {196, 92}, 26, Color::Hex(0xF4FBFF));
  // The ground: a row of grass blocks over earth.
  for (int i = 0; i < 12; ++i) {
    // Twelve 30-texel blocks from x = -6 to 354 run past both sides of the 330-texel canvas, so no
    // gap shows at the edges.
    const float x = -6 + i * 30.f;
    Box(p, {x + 15, 214}, {30, 22}, Color::Hex(0xC99A70), 6);
    Box(p, {x + 15, 198}, {30, 12}, Color::Hex(i % 2 ? 0x86C779 : 0x7DBF70), 6);
  }
  // Columns of stacked blocks from the top and from the ground, a gap to fly through.
  for (float x : {212.f, 300.f}) {
    // The nearer column opens from 70 to 148 and the farther one from 44 to 124, so the gaps sit
    // at different heights.
    const float gapTop = x < 250 ? 70 : 44, gapBottom = x < 250 ? 148 : 124;
    int i = 0;
    // Stacks upwards from the gap, so a whole block always borders it and the cut one falls at the
    // canvas edge: for gapTop = 70 the blocks start at 44, 18 and -8.
    for (float y = gapTop - 26; y > -26; y -= 26, ++i)
      Box(p, {x, y + 13}, {34, 26}, Color::Hex(i % 2 ? 0xFFB877 : 0xFF9E57), 10);
    i = 0;
    // Stacks down until a block would start at or below the grass's upper edge at 192. From 148
    // that gives blocks at 148 and 174, the last one ending at 200, in front of the grass.
    for (float y = gapBottom; y < 192; y += 26, ++i)
      Box(p, {x, y + 13}, {34, 26}, Color::Hex(i % 2 ? 0xFFB877 : 0xFF9E57), 10);
  }
  Bear(p, {104, 104}, 50, true);
}

void SleepyBird(Painter& p) {
  p.VerticalGradient(Color::Hex(0x2B2150), Color::Hex(0x6B4FA0));
  Stars(p,
        {{24, 30, 2},
         {62, 72, 1.5f},
         {110, 22, 2.2f},
         {208, 30, 1.6f},
         {236, 84, 2},
         {306, 110, 1.8f},
         {40, 140, 1.6f},
         {300, 170, 2},
         {150, 14, 1.4f}},
        Alpha(0xFFFFFF, 0.85f));
  Moon(p, {284, 42}, 22, Color::Hex(0xFFF2C8), Color::Hex(0xEAD9A0));
  for (int i = 0; i < 6; ++i)
    Box(p, {20 + i * 60.f, 214}, {58, 28}, Color::Hex(i % 2 ? 0x3C2F6B : 0x46387A), 8);
  // The bubble's fill, rim and glint come before the bird, so they do not tint it. The bird, about
  // 98 texels long at this size, fits inside the 128-texel width.
  p.Circle({165, 118}, 64, Alpha(0xFFFFFF, 0.16f));
  p.Ring({165, 118}, 64, 4, Alpha(0xFFFFFF, 0.7f));
  p.Circle({140, 86}, 10, Alpha(0xFFFFFF, 0.55f));
  Parrot(p, {158, 124}, 60, Color::Hex(0x6CCB8E), Color::Hex(0x4FB37A), true);
  // Three short dashes, each 12 texels further right and higher than the last, rise from the
  // sleeping bird's head.
  for (int i = 0; i < 3; ++i)
    p.RoundRect({196.f + i * 12, 78.f - i * 12}, {204.f + i * 12, 80.f - i * 12}, 1, Alpha(0xFFFFFF, 0.8f));
  Box(p, {294, 150}, {18, 18}, Color::Hex(0xF25C5C));
  Box(p, {312, 146}, {10, 10}, Alpha(0xF25C5C, 0.5f));
  Bear(p, {62, 160}, 40);
}

void RockyStream(Painter& p) {
  p.VerticalGradient(Color::Hex(0x9DEFE6), Color::Hex(0x2FB3B0));
  // Each streak is left, top, right, bottom, 4 texels high; they go down first, so that stones and
  // bear cover them.
  for (auto r : {std::array<float, 4>{28, 60, 90, 64},
                 {196, 40, 262, 44},
                 {118, 196, 190, 200},
                 {236, 140, 300, 144},
                 {30, 206, 80, 210}})
    p.RoundRect({r[0], r[1]}, {r[2], r[3]}, 1, Alpha(0xFFFFFF, 0.45f));
  // Stepping stones: flat slabs of stone, each with its shadow in the water.
  auto stone = [&](Vec2 c, Vec2 size) {
    // The shadow starts at the slab's lower edge, 8 texels high, and reaches 12 past its right
    // side; it is painted before the slab.
    p.RoundRect(c + Vec2(-size.x / 2, size.y / 2), c + Vec2(size.x / 2 + 12, size.y / 2 + 8), 2,
                Alpha(0x1E7F80, 0.35f));
    Box(p, c, size, Color::Hex(0xD9C9A3), 14);
  };
  stone({220, 98}, {84, 18});
  stone({286, 184}, {72, 16});
  stone({86, 188}, {104, 20});
  // The feet end at 120 + 1.25 * 46 = 177.5, right on the upper edge of the last stone, 188 - 10 =
  // 178. Moving or resizing either one needs the other to follow.
  Bear(p, {86, 120}, 46);
  p.Circle({210, 150}, 5, Alpha(0xFFFFFF, 0.7f));
  p.Circle({222, 142}, 3.5f, Alpha(0xFFFFFF, 0.6f));
}

void ToTheMoon(Painter& p) {
  p.VerticalGradient(Color::Hex(0x0E1440), Color::Hex(0x4A6CC0));
  Stars(p,
        {{20, 24, 1.8f},
         {70, 60, 1.4f},
         {120, 18, 2},
         {160, 70, 1.3f},
         {200, 26, 1.6f},
         {314, 96, 2},
         {30, 110, 1.5f},
         {300, 20, 1.3f},
         {96, 96, 1.2f}},
        Alpha(0xFFFFFF, 0.9f));
  // A faint disc 10 texels wider in radius than the moon, painted first so that only its rim
  // shows, as a glow.
  p.Circle({250, 56}, 44, Alpha(0xF4F1DE, 0.18f));
  Moon(p, {250, 56}, 34, Color::Hex(0xF4F1DE), Color::Hex(0xDED7BC));
  // A swinging pair: two long blocks with a gap between them.
  Box(p, {58, 122}, {120, 22}, Color::Hex(0xFF8A5B), 12);
  // The blocks end at 118 and start again at 212, so the gap is centred on 165, the bear's own x.
  Box(p, {272, 122}, {120, 22}, Color::Hex(0xFF8A5B), 12);
  Box(p, {8, 122}, {18, 30}, Color::Hex(0xF27CA8), 8);
  Box(p, {322, 122}, {18, 30}, Color::Hex(0xF27CA8), 8);
  Box(p, {165, 214}, {12, 12}, Alpha(0xFFC94A, 0.85f));
  Box(p, {158, 226}, {8, 8}, Alpha(0xFFC94A, 0.55f));
  Bear(p, {165, 170}, 40, true);
}

void AboveTheClouds(Painter& p) {
  p.VerticalGradient(Color::Hex(0x5E5A80), Color::Hex(0xB9B4D0));
  // The clouds stand on an ellipse around the bear, 124 texels to the sides and 78 up and down,
  // one every 45 degrees. With y down the angles run clockwise, so cloud 1, the dark one, is at
  // the lower right.
  const Vec2 centre{165, 104};
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(i * 45.f);
    const Vec2 at = centre + Vec2(std::cos(a) * 124, std::sin(a) * 78);
    Cloud(p, at, 30, i == 1 ? Color::Hex(0x4A4566) : Color::Hex(0x8A85AC));
  }
  // The same formula at 45 degrees as for cloud 1, about (253, 159), so the bolt hangs from the
  // dark cloud; change the ellipse in both places.
  const Vec2 bolt = centre + Vec2(std::cos(glm::radians(45.f)) * 124, std::sin(glm::radians(45.f)) * 78);
  p.Polygon({bolt + Vec2(-4, 10), bolt + Vec2(-18, 34), bolt + Vec2(-9, 34), bolt + Vec2(-20, 56),
             bolt + Vec2(2, 28), bolt + Vec2(-7, 28), bolt + Vec2(4, 10)},
            Color::Hex(0xFFE066));
  p.Ring(centre + Vec2(0, 22), 44, 3, Alpha(0xFFFFFF, 0.35f));
  Bear(p, centre, 42);
}

void CoolCoolSlide(Painter& p) {
  p.VerticalGradient(Color::Hex(0xD6F6FF), Color::Hex(0x9FE3F5));
  p.Polygon({{-10, 112}, {62, 36}, {134, 112}}, Color::Hex(0xF4FCFF));
  p.Polygon({{84, 112}, {172, 26}, {260, 112}}, Color::Hex(0xE4F6FD));
  p.Polygon({{200, 112}, {282, 48}, {350, 112}}, Color::Hex(0xF4FCFF));
  p.Polygon({{172, 26}, {200, 54}, {186, 58}, {172, 48}, {156, 60}, {146, 52}}, Color::Hex(0xFFFFFF));
  p.RoundRect({-10, 108}, {340, 240}, 0, Color::Hex(0xBCEBF7));
  p.Polygon({{134, 104}, {196, 104}, {310, 240}, {20, 240}}, Color::Hex(0xF2FCFF));
  // The lane lines divide the slide in thirds at both ends: for t = 1/3 they run from x = 154.7 at
  // the top to 116.7 at the bottom. They widen from 2 to 6 texels on the way, which gives the
  // slope its perspective.
  for (float t : {1.f / 3, 2.f / 3}) {
    const float top = 134 + 62 * t, bottom = 20 + 290 * t;
    p.Polygon({{top - 1, 104}, {top + 1, 104}, {bottom + 3, 240}, {bottom - 3, 240}}, Color::Hex(0xBFE6F3));
  }
  // Ice cubes on the lanes: pale translucent boxes with a bright edge.
  auto ice = [&](Vec2 c, float size) {
    Box(p, c, {size, size}, Alpha(0x7FD3EE, 0.92f));
    // The bright edge is a strip 3 texels high, inset 3 from the upper left corner; its length
    // follows the cube, 9 texels for size 36.
    p.RoundRect(c - Vec2(size / 2 - 3), c + Vec2(-size / 6, -size / 2 + 6), 1, Alpha(0xFFFFFF, 0.7f));
  };
  // The cube further down the slide is larger, in keeping with the widening lanes.
  ice({166, 126}, 22);
  ice({236, 172}, 36);
  Bear(p, {116, 180}, 40);
}

void RandomGame(Painter& p) {
  p.VerticalGradient(Color::Hex(0xFFD596), Color::Hex(0xFF9E66));
  const std::array<std::pair<Vec2, uint32_t>, 6> cubes = {{{{40, 40}, 0xF27CA8},
                                                           {{290, 54}, 0x5AB0E8},
                                                           {{60, 176}, 0x6CCB8E},
                                                           {{286, 180}, 0xFFC94A},
                                                           {{100, 100}, 0xFFFFFF},
                                                           {{246, 118}, 0xF27CA8}}};
  float size = 30;
  for (const auto& [at, hex] : cubes) {
    Box(p, at, {size, size}, Color::Hex(hex));
    // Alternates the two sizes: 30 is above 26 and turns to 22, 22 turns back to 30.
    size = size > 26 ? 22 : 30;
  }
  // A die as a toy cube, its five pips on the front.
  Box(p, {160, 120}, {96, 96}, Color::White(), 30);
  // The offsets are from the die's centre, given again here; 26 + 9 = 35 keeps the pips inside the
  // face's half side of 48.
  for (Vec2 d : {Vec2(-26, -26), Vec2(26, -26), Vec2(0, 0), Vec2(-26, 26), Vec2(26, 26)})
    p.Circle(Vec2(160, 120) + d, 9, kInk);
}

// From the card's canvas units to texels: the origin moves to the upper left corner and y flips.
// (0, kArtY) becomes (250 * 0.75, (310 - 118) * 0.75) = (187.5, 144).
Vec2 LookPoint(float x, float y) {
  return {(x + kCardWidth / 2) * kLookScale, (kCardHeight / 2 - y) * kLookScale};
}
// A 375 x 465 canvas that starts fully transparent, so the card below shows wherever a look paints
// nothing.
Painter LookPainter() {
  return Painter(static_cast<int>(kCardWidth * kLookScale), static_cast<int>(kCardHeight * kLookScale),
                 Color{1, 1, 1, 0});
}

}  // namespace

engine::TexturePtr GameArt(engine::Engine& e, int game) {
  // Held by reference: the array starts with seven empty slots and each is filled at its first
  // request. With a copy, every call would paint its scene again.
  auto& arts = ContentCache::Of(e).Once([] { return std::array<engine::TexturePtr, 7>{}; });
  // Any other number gets the random card's scene, which also keeps the index within both arrays.
  if (game < 0 || game > 6) game = 0;
  if (arts[game]) return arts[game];
  Painter p(kArtW, kArtH);
  // The position in this table is the game's number, with the random card at 0, so the order must
  // follow the game catalogue.
  void (*paint[])(Painter&) = {RandomGame, TappyJourney,   SleepyBird,   RockyStream,
                               ToTheMoon,  AboveTheClouds, CoolCoolSlide};
  paint[game](p);
  // Last, because the scenes paint right up to the edges and would fill the corners again.
  p.RoundCorners(18);
  arts[game] = p.Done();
  return arts[game];
}

engine::TexturePtr LockedLook(engine::Engine& e) {
  return ContentCache::Of(e).Once([] {
    Painter p = LookPainter();
    // y flips on the way to texels, so the upper edge, kArtY plus half the height, belongs to min:
    // (22.5, 31.5) to (352.5, 256.5), exactly the 330 x 225 of the art.
    const Vec2 min = LookPoint(-kArtWidth / 2, kArtY + kArtHeight / 2);
    const Vec2 max = LookPoint(kArtWidth / 2, kArtY - kArtHeight / 2);
    p.RoundRect(min, max, 18 * kLookScale * 1.5f, Alpha(0x2A2040, 0.58f));
    const Vec2 c = LookPoint(0, kArtY);
    // The shackle is a full ring; the body painted next covers its lower part, and the keyhole
    // goes on top of that.
    p.Ring(c + Vec2(0, -12), 19, 9, Color::White());
    p.RoundRect(c + Vec2(-30, -8), c + Vec2(30, 40), 9, Color::White());
    p.Circle(c + Vec2(0, 11), 6, kInk);
    p.RoundRect(c + Vec2(-3, 12), c + Vec2(3, 26), 2, kInk);
    const Vec2 coin = LookPoint(kScoreIconX, kScoreY);
    p.Circle(coin, 22, Color::Hex(0xE0A030));
    p.Circle(coin, 20, Color::Hex(0xFFC94A));
    p.Ring(coin, 14, 3, Color::Hex(0xE8A93A));
    p.RoundRect(coin - Vec2(5), coin + Vec2(5), 2, Color::Hex(0xFFE69A));
    return p.Done();
  });
}

engine::TexturePtr UnlockedLook(engine::Engine& e) {
  return ContentCache::Of(e).Once([] {
    Painter p = LookPainter();
    const Vec2 at = LookPoint(kScoreIconX, kScoreY);
    // A darker star, slightly larger and 2 texels lower, leaves a shaded rim under the bright one.
    p.Star(at + Vec2(0, 2), 25, 11, Color::Hex(0xE8A93A));
    p.Star(at, 24, 10.5f, Color::Hex(0xFFC94A));
    return p.Done();
  });
}

engine::TexturePtr EmptyLook(engine::Engine& e) {
  // A real but invisible texture, so the random card's overlay differs from both other looks and
  // draws nothing.
  return ContentCache::Of(e).Once([] { return std::make_shared<engine::Texture>(4, 4, Color{1, 1, 1, 0}); });
}

engine::TexturePtr PodiumArt(engine::Engine& e) {
  return ContentCache::Of(e).Once([] {
    Painter p(360, 220, Color{1, 1, 1, 0});
    p.RoundRect({20, 196}, {340, 212}, 8, Alpha(0x2A2040, 0.12f));
    // The middle block is last on purpose: it spans 124 to 236 and overlaps its neighbours, which
    // end at 126 and start at 234, by 2 texels each.
    const struct {
      float x, top;
      uint32_t face, side;
      float star;
    } blocks[] = {{70, 120, 0x5AB0E8, 0x4A93C4, 20},
                  {290, 140, 0xF27CA8, 0xD9668F, 17},
                  {180, 86, 0xFFC94A, 0xE8A93A, 28}};
    for (const auto& b : blocks) {
      // The side colour reaches down to 204 and the face only to 196, which leaves a darker lip 8
      // texels high as the block's thickness.
      p.RoundRect({b.x - 56, b.top + 10}, {b.x + 56, 204}, 10, Color::Hex(b.side));
      p.RoundRect({b.x - 56, b.top}, {b.x + 56, 196}, 10, Color::Hex(b.face));
      p.RoundRect({b.x - 40, b.top + 14}, {b.x + 40, b.top + 22}, 4, Alpha(0xFFFFFF, 0.45f));
      // Raised by its own radius plus 6, so a star of any size floats clear of its block; the
      // middle one is centred at 86 - 28 - 6 = 52.
      p.Star({b.x, b.top - b.star - 6}, b.star, b.star * 0.45f, Color::Hex(0xFFC94A));
    }
    p.Circle({120, 40}, 4, Alpha(0xFFC94A, 0.8f));
    p.Circle({246, 26}, 5, Alpha(0xF27CA8, 0.7f));
    p.Circle({316, 70}, 3.5f, Alpha(0x5AB0E8, 0.8f));
    p.Circle({36, 80}, 3, Alpha(0x6CCB8E, 0.8f));
    return p.Done();
  });
}

engine::TexturePtr CoinIcon(engine::Engine& e) {
  return ContentCache::Of(e).Once([] {
    Painter p(96, 96, Color{1, 0.8f, 0.3f, 0});
    // The same disc 4 texels lower in a darker gold shows as the coin's edge; together they span 2
    // to 94 of the 96 texels.
    p.Circle({48, 50}, 44, Color::Hex(0xD99528));
    p.Circle({48, 46}, 44, Color::Hex(0xFFC94A));
    p.Ring({48, 46}, 33, 5, Color::Hex(0xE8A93A));
    p.RoundRect({37, 35}, {59, 57}, 5, Color::Hex(0xFFE69A));
    return p.Done();
  });
}

engine::TexturePtr Dot(engine::Engine& e) {
  return ContentCache::Of(e).Once([] {
    Painter p(32, 32, Color{1, 1, 1, 0});
    // White leaves the colour to the image that shows it, which PageDots sets; the 2-texel margin
    // keeps the round edge off the border.
    p.Circle({16, 16}, 14, Color::White());
    return p.Done();
  });
}

engine::TexturePtr SkyGradient(Color top, Color bottom) {
  // Four texels are wide enough, as the colour changes only from top to bottom. Nothing is kept
  // here, so a caller should hold on to the result rather than ask for it every frame.
  Painter p(4, 128);
  p.VerticalGradient(top, bottom);
  auto t = p.Done();
  return t;
}

}  // namespace moxel::menu_art
