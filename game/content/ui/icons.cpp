// Icons painted in code: white shapes on transparent 64 x 64 textures, tinted by the image.
#include <cmath>
#include <map>

#include "game/content/game_content/content_cache.h"
#include "game/content/paint/painter.h"
#include "game/content/ui/ui_kit.h"

namespace moxel::ui {

namespace {

using engine::Vec2;

// The icons are drawn in a y-up 64 x 64 space, white, so the image's colour tints them.
class IconPainter {
 public:
  template <class Inside>
  void Fill(Inside inside, float alpha = 1.f) {
    // Cover blends by alpha, so opaque fills may overlap freely, while translucent ones would add
    // up where they do: 0.75 over 0.75 gives about 0.94.
    p_.Cover(Flip(inside), {1, 1, 1, alpha});
  }
  template <class Inside>
  void Erase(Inside inside) {
    p_.Erase(Flip(inside));
  }
  engine::TexturePtr Done() { return p_.Done(); }

 private:
  template <class Inside>
  static auto Flip(Inside inside) {
    // The painter's rows run downwards, so a point at height 58 here lands 6 texels below the top
    // edge.
    return [inside](Vec2 q) { return inside(Vec2(q.x, 64 - q.y)); };
  }
  // The empty texels are white at zero alpha, not black, so filtering across an icon's edge brings
  // in no dark fringe.
  Painter p_{64, 64, engine::Color{1, 1, 1, 0}};
};

// Shapes in a y-up 64 x 64 space.
auto Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return glm::length(p - c) <= r; };
}
auto Ring(Vec2 c, float r, float w) {
  // w is the full width of the band, half of it on each side of r.
  return [=](Vec2 p) { return std::abs(glm::length(p - c) - r) <= w / 2; };
}
auto Box(Vec2 min, Vec2 max) {
  return [=](Vec2 p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; };
}
auto Tri(Vec2 a, Vec2 b, Vec2 c) {
  return [=](Vec2 p) {
    // Twice the signed area of u, v, w; its sign tells on which side of the line u-v the point w
    // lies.
    auto side = [](Vec2 u, Vec2 v, Vec2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    // Outside means the three signs disagree. This works for corners given in either order, and a
    // point on an edge counts as inside.
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
  };
}
auto Segment(Vec2 a, Vec2 b, float w) {
  return [=](Vec2 p) {
    const Vec2 ab = b - a;
    // Clamping t to the ends gives the line round caps, which reach w / 2 beyond a and b.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + ab * t)) <= w / 2;
  };
}

// Later calls act on what earlier ones left: an Erase has to follow the fills it cuts into, and a
// Fill placed after an Erase paints into the hole.
engine::TexturePtr Paint(Icon icon) {
  IconPainter p;
  switch (icon) {
    case Icon::None:
      break;
    case Icon::Pause:
      p.Fill(Box({18, 14}, {28, 50}));
      p.Fill(Box({36, 14}, {46, 50}));
      break;
    case Icon::Play:
      p.Fill(Tri({20, 12}, {20, 52}, {52, 32}));
      break;
    case Icon::Speaker:
      p.Fill(Box({10, 24}, {22, 40}));
      p.Fill(Tri({18, 32}, {36, 12}, {36, 52}));
      // The sound waves are parts of circles around (30, 32). The limit on x keeps only the
      // right-hand arc, here from about y = 22 to y = 42 along the middle of the stroke.
      p.Fill([](Vec2 q) { return q.x > 40 && std::abs(glm::length(q - Vec2(30, 32)) - 14) <= 2.5f; });
      p.Fill([](Vec2 q) { return q.x > 44 && std::abs(glm::length(q - Vec2(30, 32)) - 22) <= 2.5f; });
      break;
    case Icon::Note:
      p.Fill(Circle({22, 16}, 8));
      p.Fill(Circle({46, 22}, 8));
      p.Fill(Box({27, 16}, {31, 52}));
      p.Fill(Box({51, 22}, {55, 56}));
      // The beam is a slanted band 8 high that rises about 6 units from the left stem to the right
      // one, covering both stems' top ends.
      p.Fill([](Vec2 q) {
        return q.x >= 27 && q.x <= 55 && q.y >= 44 + (q.x - 27) * 0.21f && q.y <= 52 + (q.x - 27) * 0.21f;
      });
      break;
    case Icon::Graphics:
      p.Fill(Box({10, 10}, {20, 26}));
      p.Fill(Box({27, 10}, {37, 40}));
      p.Fill(Box({44, 10}, {54, 54}));
      break;
    case Icon::Trophy:
      // The cup widens upwards, from a half-width of 6 at its foot to 16.8 at the rim.
      p.Fill([](Vec2 q) { return q.y >= 30 && q.y <= 54 && std::abs(q.x - 32) <= 6 + (q.y - 30) * 0.45f; });
      p.Fill(Ring({16, 44}, 7, 4));
      p.Fill(Ring({48, 44}, 7, 4));
      p.Fill(Box({29, 16}, {35, 32}));
      p.Fill(Box({20, 8}, {44, 16}));
      break;
    case Icon::Gear:
      p.Fill(Circle({32, 32}, 17));
      for (int i = 0; i < 8; ++i) {
        // 45 degrees in radians. A spoke ends 25 + 5 = 30 units from the centre with its round
        // cap, so only the part beyond the disc's 17 shows as a tooth.
        const float a = i * 0.785398f;
        p.Fill(Segment({32, 32}, {32 + std::cos(a) * 25, 32 + std::sin(a) * 25}, 10));
      }
      // After the loop, because the spokes start at the centre and would fill the hole again.
      p.Erase(Circle({32, 32}, 7));
      break;
    case Icon::Close:
      p.Fill(Segment({16, 16}, {48, 48}, 9));
      p.Fill(Segment({16, 48}, {48, 16}, 9));
      break;
    case Icon::Share:
      p.Fill(Circle({46, 50}, 8));
      p.Fill(Circle({18, 32}, 8));
      p.Fill(Circle({46, 14}, 8));
      p.Fill(Segment({18, 32}, {46, 50}, 5));
      p.Fill(Segment({18, 32}, {46, 14}, 5));
      break;
    case Icon::Video:
      p.Fill(Box({8, 18}, {42, 46}));
      p.Fill(Tri({40, 32}, {56, 18}, {56, 46}));
      break;
    case Icon::Question:
      p.Fill([](Vec2 q) { return q.y > 30 && std::abs(glm::length(q - Vec2(32, 40)) - 11) <= 4; });
      p.Fill(Segment({38, 34}, {32, 26}, 8));
      p.Fill(Box({28, 18}, {36, 26}));
      p.Fill(Circle({32, 9}, 4.5f));
      break;
    case Icon::Star:
      p.Fill([](Vec2 q) {
        const Vec2 d = q - Vec2(32, 30);
        const float a = std::atan2(d.y, d.x) + 1.5708f;
        const float r = glm::length(d);
        // The squared cosine repeats every 72 degrees, so the outline swings five times between
        // radius 14 and 26. Where atan2 jumps by a full turn the cosine changes sign, which the
        // square hides.
        const float k = std::cos(2.5f * a);
        return r <= 14 + 12 * std::abs(k) * std::abs(k);
      });
      break;
    case Icon::Home:
      p.Fill(Tri({8, 34}, {56, 34}, {32, 56}));
      p.Fill(Box({16, 10}, {48, 36}));
      p.Erase(Box({27, 10}, {37, 26}));
      break;
    case Icon::Restart:
      p.Fill([](Vec2 q) {
        const Vec2 d = q - Vec2(32, 30);
        const float a = std::atan2(d.y, d.x);
        // The ring is left open from about 34 to 92 degrees, at the upper right, where the
        // arrowhead goes.
        return std::abs(glm::length(d) - 17) <= 4.5f && !(a > 0.6f && a < 1.6f);
      });
      p.Fill(Tri({38, 58}, {38, 36}, {54, 48}));
      break;
    case Icon::Moon:
      p.Fill(Circle({32, 32}, 22));
      // The second circle bites off the upper right and leaves a crescent.
      p.Erase(Circle({44, 40}, 18));
      break;
    case Icon::Lock:
      p.Fill(Box({14, 8}, {50, 34}));
      // The shackle reaches down to 32 while the body's top is at 34, so the overlap leaves no gap
      // between them.
      p.Fill([](Vec2 q) { return q.y >= 32 && std::abs(glm::length(q - Vec2(32, 36)) - 12) <= 3.5f; });
      p.Erase(Circle({32, 22}, 4));
      break;
    case Icon::Cube:
      p.Fill(Tri({32, 58}, {8, 46}, {56, 46}));
      p.Fill(Tri({32, 34}, {8, 46}, {56, 46}));
      // Each side face is two triangles meeting along a diagonal, so its alpha stays even. The
      // lower alphas shade the sides against the opaque top, and the strip from x = 30 to 34 stays
      // empty as the front edge.
      p.Fill(Tri({8, 46}, {8, 18}, {30, 6}), 0.75f);
      p.Fill(Tri({8, 46}, {30, 34}, {30, 6}), 0.75f);
      p.Fill(Tri({34, 34}, {56, 46}, {56, 18}), 0.55f);
      p.Fill(Tri({34, 34}, {56, 18}, {34, 6}), 0.55f);
      break;
    case Icon::Film:
      p.Fill(Box({8, 14}, {56, 50}));
      for (int i = 0; i < 5; ++i) {
        p.Erase(Box({11.f + i * 10, 16}, {16.f + i * 10, 21}));
        p.Erase(Box({11.f + i * 10, 43}, {16.f + i * 10, 48}));
      }
      // The window is cut before the play triangle is filled in, or the cut would remove it.
      p.Erase(Box({12, 24}, {52, 40}));
      p.Fill(Tri({26, 26}, {26, 38}, {38, 32}));
      break;
    case Icon::Quit:
      p.Fill([](Vec2 q) {
        const Vec2 d = q - Vec2(32, 30);
        const float a = std::atan2(d.y, d.x);
        // The gap spans about 60 to 120 degrees, some 18 units wide at the ring's middle, which
        // leaves 5 on each side of the 8-wide bar.
        return std::abs(glm::length(d) - 18) <= 4.5f && !(a > 1.05f && a < 2.1f);
      });
      p.Fill(Box({28, 30}, {36, 56}));
      break;
    case Icon::Heart:
      p.Fill(Circle({22, 38}, 13));
      p.Fill(Circle({42, 38}, 13));
      // The upper corners lie on the circles: at y = 33 a circle of radius 13 centred at 38 is 12
      // to each side, so the outer points are 22 - 12 = 10 and 42 + 12 = 54.
      p.Fill(Tri({10, 33}, {54, 33}, {32, 8}));
      break;
    case Icon::Globe:
      p.Fill(Ring({32, 32}, 22, 4));
      p.Fill([](Vec2 q) {
        // Stretching x by 2.2 before measuring turns the circle into an upright ellipse, 10 units
        // to each side and 22 up and down; the second test trims its thick ends to the globe's
        // outline.
        return std::abs(glm::length((q - Vec2(32, 32)) * Vec2(2.2f, 1)) - 22) <= 3.5f &&
               glm::length(q - Vec2(32, 32)) < 23;
      });
      p.Fill(Box({10, 30}, {54, 34}));
      break;
    case Icon::Hand:  // a hand pointing up with its index finger, the tip at (27, 58)
      p.Fill(Segment({27, 30}, {27, 52}, 12));
      // A short, very thick segment makes the palm, from x = 16 to 54 and y = 5 to 29 with rounded
      // sides.
      p.Fill(Segment({28, 17}, {42, 17}, 24));
      p.Fill(Circle({38, 30}, 6));
      p.Fill(Circle({47, 26}, 5.5f));
      p.Fill(Segment({17, 28}, {21, 16}, 10));
      // Thin cuts, made after all the fills, separate the fingers that would otherwise merge into
      // one white patch.
      p.Erase(Segment({33, 31}, {33, 24}, 1.6f));
      p.Erase(Segment({43, 29}, {43, 22}, 1.6f));
      p.Erase(Segment({22, 24}, {24, 18}, 1.6f));
      break;
    case Icon::Ring:
      p.Fill(Ring({32, 32}, 27, 5));
      break;
  }
  return p.Done();
}

}  // namespace

// Callers asking for the same icon get the same texture, so colour it through the image or
// material and don't change its pixels. A single Fill or Erase tests 64 x 64 x 16 = 65,536 points,
// which is why the result is kept.
engine::TexturePtr IconTexture(engine::Engine& e, Icon icon) {
  auto& painted = ContentCache::Of(e).Once([] { return std::map<Icon, engine::TexturePtr>{}; });
  // A new icon gets a null entry here. t refers to the map's own slot, so the assignment below
  // also stores the texture for the next call.
  auto& t = painted[icon];
  if (!t) t = Paint(icon);
  return t;
}

}  // namespace moxel::ui
