// Fur skins and the two faces, painted in code.
#include <cmath>

#include "engine/core/random.h"
#include "game/content/bear/cube_bear.h"
#include "game/content/game_content/game_content.h"

namespace moxel {

using engine::Color;
using engine::Texture;
using engine::TexturePtr;

namespace {

// Starts from a plain base coat and draws one random value per pixel: 0.9 gives a speck, 0.05 the
// base darkened by 7%, and 0.5 leaves the base as it is. The seed sets the pattern, so each skin
// has its own.
TexturePtr Fur(Color base, Color speck, uint64_t seed) {
  auto t = std::make_shared<Texture>(16, 16, base);
  engine::Random rnd(seed);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float k = rnd.Value();
      if (k > 0.82f) t->SetPixel(x, y, speck);
      else if (k < 0.12f)
        t->SetPixel(x, y, {base.r * 0.93f, base.g * 0.93f, base.b * 0.93f, 1});
    }
  // Nearest keeps the 16 × 16 pixels as crisp squares instead of blurring them across a box.
  t->filter = Texture::Filter::Nearest;
  return t;
}

// Tests pixel centres, hence the +0.5: with cx 20 and r 6, pixel 25 (5.5 away) is painted in the
// middle rows and pixel 26 (6.5 away) is not. The loops stay inside the texture, so a disc may
// hang over an edge.
void Disc(Texture& t, float cx, float cy, float r, Color c) {
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) t.SetPixel(x, y, c);
    }
}

// An arc of a circle (angles in degrees, 0 = right, counter-clockwise, y down on the texture).
void Arc(Texture& t, float cx, float cy, float r, float from, float to, float width, Color c) {
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const float dx = x + 0.5f - cx, dy = cy - (y + 0.5f);
      const float d = std::sqrt(dx * dx + dy * dy);
      float a = std::atan2(dy, dx) * 57.29578f;
      // atan2 gives -180..180; moving the negatives up to 0..360 lets the smile ask for 200..340,
      // through 270 at the bottom. An arc cannot run across 0, as `from` must not exceed `to`.
      if (a < 0) a += 360;
      if (std::abs(d - r) <= width * 0.5f && a >= from && a <= to) t.SetPixel(x, y, c);
    }
}

TexturePtr Face(bool sad) {
  auto t = std::make_shared<Texture>(64, 64, Color::Clear());
  const Color ink = Color::Hex(0x2B1E1A), white = Color::White(), cheek = Color::Hex(0xF4A0A0, 0.85f);
  if (!sad) {
    Disc(*t, 20, 26, 6, ink);
    Disc(*t, 44, 26, 6, ink);
    // The glints come after the eyes, because a later disc overwrites the pixels it covers.
    Disc(*t, 22, 24, 2, white);
    Disc(*t, 46, 24, 2, white);
    Disc(*t, 12, 38, 5, cheek);
    Disc(*t, 52, 38, 5, cheek);
    Arc(*t, 32, 38, 8, 200, 340, 3, ink);  // smile
  } else {
    Arc(*t, 20, 30, 6, 20, 160, 3, ink);   // closed, drooping eyes
    Arc(*t, 44, 30, 6, 20, 160, 3, ink);
    Arc(*t, 32, 50, 8, 30, 150, 3, ink);   // frown
    Disc(*t, 16, 38, 2.5f, Color::Hex(0x7EC8F0));  // a tear
    Disc(*t, 16, 42, 2, Color::Hex(0x7EC8F0));
  }
  t->filter = Texture::Filter::Linear;
  t->wrap = Texture::Wrap::Clamp;
  return t;
}

}  // namespace

// The order of the skins is the index BuildCubeBear takes in options.skin, so inserting one in the
// middle would renumber those after it.
BearLook BearLook::Make() {
  BearLook l;
    l.skins = {
        Fur(Color::Hex(0xB07A4F), Color::Hex(0x9C6A43), 1),  // honey brown
        Fur(Color::Hex(0xF2F0EA), Color::Hex(0xDCD8CE), 2),  // polar
        Fur(Color::Hex(0x6E5B52), Color::Hex(0x5D4C44), 3),  // cocoa
        Fur(Color::Hex(0xE8B8C8), Color::Hex(0xD9A2B5), 4),  // candy pink
        Fur(Color::Hex(0x9FC6E8), Color::Hex(0x88B3D9), 5),  // sky blue
        Fur(Color::Hex(0xE7C35A), Color::Hex(0xD4AE45), 6),  // golden
    };
    l.fur = std::make_shared<engine::Material>();
    l.fur->name = "Bear Fur";
    l.fur->mainTexture = l.skins[0];
    l.muzzle = std::make_shared<engine::Material>();
    l.muzzle->color = Color::Hex(0xF3DEC0);
    l.dark = std::make_shared<engine::Material>();
    l.dark->color = Color::Hex(0x3A2A24);
    l.face = Face(false);
  l.sadFace = Face(true);
  return l;
}

BearLook& BearLook::Of(const engine::Engine& engine) { return GameContent::Of(engine).bearLook; }

}  // namespace moxel
