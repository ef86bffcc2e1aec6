#include "game/menu/detail/menu_art.h"

#include <array>
#include <cmath>

#include "game/content/paint/painter.h"

namespace moxel::menu_art {

using engine::Color;
using engine::Vec2;

namespace {

constexpr int kArtW = 330, kArtH = 225;
constexpr float kLookScale = 0.75f;  // texels per canvas unit of the card looks
const Color kInk = Color::Hex(0x4A3F5C);

Color Alpha(uint32_t hex, float a) {
  return Color::Hex(hex, a);
}

// The hero in miniature: a boxy head with round ears, a snout and two dots for eyes.
void Bear(Painter& p, Vec2 c, float s, Color fur = Color::Hex(0xB07A4F)) {
  const Color muzzle = Color::Hex(0xF3DEC0), dark = Color::Hex(0x3A2A24);
  p.RoundRect(c + Vec2(-0.42f, 0.35f) * s, c + Vec2(0.42f, 1.05f) * s, 0.14f * s, fur);  // body
  p.RoundRect(c + Vec2(-0.25f, 0.45f) * s, c + Vec2(0.25f, 0.9f) * s, 0.12f * s, muzzle);
  p.Circle(c + Vec2(-0.36f, -0.42f) * s, 0.16f * s, fur);
  p.Circle(c + Vec2(0.36f, -0.42f) * s, 0.16f * s, fur);
  p.Circle(c + Vec2(-0.36f, -0.42f) * s, 0.08f * s, muzzle);
  p.Circle(c + Vec2(0.36f, -0.42f) * s, 0.08f * s, muzzle);
  p.RoundRect(c + Vec2(-0.5f, -0.45f) * s, c + Vec2(0.5f, 0.4f) * s, 0.16f * s, fur);  // head
  p.RoundRect(c + Vec2(-0.2f, 0.02f) * s, c + Vec2(0.2f, 0.28f) * s, 0.08f * s, muzzle);
  p.RoundRect(c + Vec2(-0.08f, 0.04f) * s, c + Vec2(0.08f, 0.12f) * s, 0.04f * s, dark);
  p.Circle(c + Vec2(-0.2f, -0.1f) * s, 0.065f * s, dark);
  p.Circle(c + Vec2(0.2f, -0.1f) * s, 0.065f * s, dark);
}

void Cloud(Painter& p, Vec2 c, float s, Color color) {
  p.Circle(c + Vec2(-0.55f, 0.1f) * s, 0.45f * s, color);
  p.Circle(c + Vec2(0.55f, 0.12f) * s, 0.42f * s, color);
  p.Circle(c + Vec2(0, -0.15f) * s, 0.6f * s, color);
  p.RoundRect(c + Vec2(-0.95f, 0.05f) * s, c + Vec2(0.95f, 0.55f) * s, 0.25f * s, color);
}

void Stars(Painter& p, const std::vector<std::array<float, 3>>& stars, Color color) {
  for (const auto& s : stars) p.Circle({s[0], s[1]}, s[2], color);
}

void TappyJourney(Painter& p) {
  p.VerticalGradient(Color::Hex(0x8FD3F4), Color::Hex(0xE6F6FD));
  p.Circle({272, 48}, 34, Alpha(0xFFF6C8, 0.4f));
  p.Circle({272, 48}, 22, Color::Hex(0xFFF0A8));
  Cloud(p, {86, 52}, 22, Alpha(0xFFFFFF, 0.92f));
  Cloud(p, {196, 92}, 14, Alpha(0xFFFFFF, 0.8f));
  p.Circle({50, 290}, 120, Color::Hex(0xB5E3A8));
  p.Circle({270, 310}, 150, Color::Hex(0x9ED69A));
  p.RoundRect({-10, 205}, {340, 240}, 0, Color::Hex(0x86C779));
  // Columns of stacked blocks from the top and from the ground, with a gap to fly through.
  for (float x : {204.f, 306.f}) {
    const float gapTop = x < 250 ? 74 : 46, gapBottom = x < 250 ? 152 : 126;
    int i = 0;
    for (float y = gapTop - 26; y > -26; y -= 28, ++i)
      p.RoundRect({x - 17, y}, {x + 17, y + 26}, 5, Color::Hex(i % 2 ? 0xFFB877 : 0xFF9E57));
    i = 0;
    for (float y = gapBottom; y < 225; y += 28, ++i)
      p.RoundRect({x - 17, y}, {x + 17, y + 26}, 5, Color::Hex(i % 2 ? 0xFFB877 : 0xFF9E57));
  }
  p.RotatedRect({86, 120}, {34, 12}, -35, Color::Hex(0x9C6A43));
  p.RotatedRect({134, 120}, {34, 12}, 35, Color::Hex(0x9C6A43));
  Bear(p, {110, 108}, 48);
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
  p.Circle({282, 42}, 20, Color::Hex(0xFFF2C8));
  p.Circle({292, 35}, 18, Color::Hex(0x2E2455));
  p.Circle({165, 440}, 250, Color::Hex(0x3C2F6B));
  p.Circle({165, 118}, 64, Alpha(0xFFFFFF, 0.16f));
  p.Ring({165, 118}, 64, 4, Alpha(0xFFFFFF, 0.7f));
  p.Circle({140, 86}, 10, Alpha(0xFFFFFF, 0.55f));
  p.Circle({165, 132}, 24, Color::Hex(0x6CCB8E));
  p.Circle({152, 138}, 13, Color::Hex(0x4FB37A));
  p.Circle({167, 104}, 17, Color::Hex(0x7FDB9E));
  p.Polygon({{180, 100}, {195, 107}, {180, 113}}, Color::Hex(0xFFB347));
  p.RoundRect({158, 100}, {170, 104}, 2, Color::Hex(0x2A2040));
  p.Circle({292, 150}, 9, Color::Hex(0xF25C5C));
  p.Circle({306, 146}, 6, Alpha(0xF25C5C, 0.5f));
  p.Circle({318, 143}, 4, Alpha(0xF25C5C, 0.3f));
  Bear(p, {66, 168}, 36);
}

void RockyStream(Painter& p) {
  p.VerticalGradient(Color::Hex(0x9DEFE6), Color::Hex(0x2FB3B0));
  for (auto r : {std::array<float, 4>{28, 60, 90, 65},
                 {196, 40, 262, 45},
                 {118, 196, 190, 201},
                 {236, 140, 300, 145},
                 {30, 206, 80, 210}})
    p.RoundRect({r[0], r[1]}, {r[2], r[3]}, 3, Alpha(0xFFFFFF, 0.4f));
  auto stone = [&](Vec2 min, Vec2 max) {
    p.RoundRect(min + Vec2(0, 10), max + Vec2(0, 12), 8, Alpha(0x1E7F80, 0.35f));
    p.RoundRect(min + Vec2(0, 8), max + Vec2(0, 8), 8, Color::Hex(0xC9B48A));
    p.RoundRect(min, max, 8, Color::Hex(0xEBDDBB));
  };
  stone({180, 92}, {262, 112});
  stone({252, 176}, {322, 194});
  stone({36, 150}, {134, 172});
  Bear(p, {86, 120}, 44);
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
  p.Circle({250, 56}, 40, Alpha(0xF4F1DE, 0.25f));
  p.Circle({250, 56}, 34, Color::Hex(0xF4F1DE));
  p.Circle({238, 46}, 8, Color::Hex(0xDED7BC));
  p.Circle({262, 68}, 6, Color::Hex(0xDED7BC));
  p.Circle({254, 40}, 4, Color::Hex(0xDED7BC));
  p.RotatedRect({70, 122}, {130, 20}, 14, Color::Hex(0xFF8A5B));
  p.RotatedRect({262, 138}, {130, 20}, -14, Color::Hex(0xFF8A5B));
  p.Circle({14, 108}, 8, Color::Hex(0xF27CA8));
  p.Circle({318, 122}, 8, Color::Hex(0xF27CA8));
  p.Circle({165, 212}, 10, Alpha(0xFFC94A, 0.8f));
  p.Circle({160, 224}, 7, Alpha(0xFFC94A, 0.5f));
  Bear(p, {165, 178}, 40);
}

void AboveTheClouds(Painter& p) {
  p.VerticalGradient(Color::Hex(0x5E5A80), Color::Hex(0xB9B4D0));
  const Vec2 centre{165, 118};
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(i * 45.f);
    const Vec2 at = centre + Vec2(std::cos(a) * 120, std::sin(a) * 80);
    Cloud(p, at, 16, i == 1 ? Color::Hex(0x3E3A58) : Color::Hex(0x77729A));
  }
  const Vec2 bolt = centre + Vec2(std::cos(glm::radians(45.f)) * 120, std::sin(glm::radians(45.f)) * 80);
  p.Polygon({bolt + Vec2(-4, 10), bolt + Vec2(-18, 34), bolt + Vec2(-9, 34), bolt + Vec2(-20, 56),
             bolt + Vec2(2, 28), bolt + Vec2(-7, 28), bolt + Vec2(4, 10)},
            Color::Hex(0xFFE066));
  p.Ring(centre, 40, 3, Alpha(0xFFFFFF, 0.35f));
  Bear(p, centre, 46);
}

void CoolCoolSlide(Painter& p) {
  p.VerticalGradient(Color::Hex(0xD6F6FF), Color::Hex(0x9FE3F5));
  p.Polygon({{-10, 112}, {62, 36}, {134, 112}}, Color::Hex(0xF4FCFF));
  p.Polygon({{84, 112}, {172, 26}, {260, 112}}, Color::Hex(0xE4F6FD));
  p.Polygon({{200, 112}, {282, 48}, {350, 112}}, Color::Hex(0xF4FCFF));
  p.Polygon({{172, 26}, {200, 54}, {186, 58}, {172, 48}, {156, 60}, {146, 52}}, Color::Hex(0xFFFFFF));
  p.RoundRect({-10, 108}, {340, 240}, 0, Color::Hex(0xBCEBF7));
  p.Polygon({{134, 104}, {196, 104}, {310, 240}, {20, 240}}, Color::Hex(0xF2FCFF));
  for (float t : {1.f / 3, 2.f / 3}) {
    const float top = 134 + 62 * t, bottom = 20 + 290 * t;
    p.Polygon({{top - 1, 104}, {top + 1, 104}, {bottom + 3, 240}, {bottom - 3, 240}}, Color::Hex(0xBFE6F3));
  }
  auto ice = [&](Vec2 min, Vec2 max) {
    p.RoundRect(min, max, 5, Alpha(0x7FD3EE, 0.9f));
    p.RoundRect(min + Vec2(4, 4), Vec2(max.x - 4, min.y + (max.y - min.y) * 0.4f), 3, Alpha(0xFFFFFF, 0.55f));
  };
  ice({152, 118}, {176, 140});
  ice({214, 156}, {252, 192});
  Bear(p, {118, 186}, 40);
}

void RandomGame(Painter& p) {
  p.VerticalGradient(Color::Hex(0xFFD596), Color::Hex(0xFF9E66));
  const std::array<std::pair<Vec2, uint32_t>, 6> cubes = {{{{40, 40}, 0xF27CA8},
                                                           {{290, 54}, 0x5AB0E8},
                                                           {{60, 176}, 0x6CCB8E},
                                                           {{286, 180}, 0xFFC94A},
                                                           {{110, 96}, 0xFFFFFF},
                                                           {{236, 118}, 0xF27CA8}}};
  float angle = 12;
  for (const auto& [at, hex] : cubes) {
    p.RotatedRect(at, {26, 26}, angle, Alpha(hex, 0.85f));
    angle = -angle * 1.3f;
  }
  p.RoundRect({118, 70}, {222, 174}, 22, Alpha(0x7A3A1E, 0.18f));
  p.RoundRect({112, 60}, {218, 166}, 22, Color::Hex(0xFFFFFF));
  for (Vec2 d : {Vec2(-28, -28), Vec2(28, -28), Vec2(0, 0), Vec2(-28, 28), Vec2(28, 28)})
    p.Circle(Vec2(165, 113) + d, 9, kInk);
}

Vec2 LookPoint(float x, float y) {
  return {(x + kCardWidth / 2) * kLookScale, (kCardHeight / 2 - y) * kLookScale};
}
Painter LookPainter() {
  return Painter(static_cast<int>(kCardWidth * kLookScale), static_cast<int>(kCardHeight * kLookScale),
                 Color{1, 1, 1, 0});
}

}  // namespace

engine::TexturePtr GameArt(int game) {
  static std::array<engine::TexturePtr, 7> cache;
  if (game < 0 || game > 6) game = 0;
  if (cache[game]) return cache[game];
  Painter p(kArtW, kArtH);
  void (*paint[])(Painter&) = {RandomGame, TappyJourney,   SleepyBird,   RockyStream,
                               ToTheMoon,  AboveTheClouds, CoolCoolSlide};
  paint[game](p);
  p.RoundCorners(18);
  cache[game] = p.Done();
  return cache[game];
}

engine::TexturePtr LockedLook() {
  static engine::TexturePtr t = [] {
    Painter p = LookPainter();
    const Vec2 min = LookPoint(-kArtWidth / 2, kArtY + kArtHeight / 2);
    const Vec2 max = LookPoint(kArtWidth / 2, kArtY - kArtHeight / 2);
    p.RoundRect(min, max, 18 * kLookScale * 1.5f, Alpha(0x2A2040, 0.58f));
    const Vec2 c = LookPoint(0, kArtY);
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
  }();
  return t;
}

engine::TexturePtr UnlockedLook() {
  static engine::TexturePtr t = [] {
    Painter p = LookPainter();
    const Vec2 at = LookPoint(kScoreIconX, kScoreY);
    p.Star(at + Vec2(0, 2), 25, 11, Color::Hex(0xE8A93A));
    p.Star(at, 24, 10.5f, Color::Hex(0xFFC94A));
    return p.Done();
  }();
  return t;
}

engine::TexturePtr EmptyLook() {
  static engine::TexturePtr t = std::make_shared<engine::Texture>(4, 4, Color{1, 1, 1, 0});
  return t;
}

engine::TexturePtr PodiumArt() {
  static engine::TexturePtr t = [] {
    Painter p(360, 220, Color{1, 1, 1, 0});
    p.RoundRect({20, 196}, {340, 212}, 8, Alpha(0x2A2040, 0.12f));
    const struct {
      float x, top;
      uint32_t face, side;
      float star;
    } blocks[] = {{70, 120, 0x5AB0E8, 0x4A93C4, 20},
                  {290, 140, 0xF27CA8, 0xD9668F, 17},
                  {180, 86, 0xFFC94A, 0xE8A93A, 28}};
    for (const auto& b : blocks) {
      p.RoundRect({b.x - 56, b.top + 10}, {b.x + 56, 204}, 10, Color::Hex(b.side));
      p.RoundRect({b.x - 56, b.top}, {b.x + 56, 196}, 10, Color::Hex(b.face));
      p.RoundRect({b.x - 40, b.top + 14}, {b.x + 40, b.top + 22}, 4, Alpha(0xFFFFFF, 0.45f));
      p.Star({b.x, b.top - b.star - 6}, b.star, b.star * 0.45f, Color::Hex(0xFFC94A));
    }
    p.Circle({120, 40}, 4, Alpha(0xFFC94A, 0.8f));
    p.Circle({246, 26}, 5, Alpha(0xF27CA8, 0.7f));
    p.Circle({316, 70}, 3.5f, Alpha(0x5AB0E8, 0.8f));
    p.Circle({36, 80}, 3, Alpha(0x6CCB8E, 0.8f));
    return p.Done();
  }();
  return t;
}

engine::TexturePtr CoinIcon() {
  static engine::TexturePtr t = [] {
    Painter p(96, 96, Color{1, 0.8f, 0.3f, 0});
    p.Circle({48, 50}, 44, Color::Hex(0xD99528));
    p.Circle({48, 46}, 44, Color::Hex(0xFFC94A));
    p.Ring({48, 46}, 33, 5, Color::Hex(0xE8A93A));
    p.RoundRect({37, 35}, {59, 57}, 5, Color::Hex(0xFFE69A));
    return p.Done();
  }();
  return t;
}

engine::TexturePtr Dot() {
  static engine::TexturePtr t = [] {
    Painter p(32, 32, Color{1, 1, 1, 0});
    p.Circle({16, 16}, 14, Color::White());
    return p.Done();
  }();
  return t;
}

engine::TexturePtr SkyGradient(Color top, Color bottom) {
  Painter p(4, 128);
  p.VerticalGradient(top, bottom);
  auto t = p.Done();
  return t;
}

}  // namespace moxel::menu_art
