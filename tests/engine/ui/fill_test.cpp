/*
 * Lets Image::Populate() write triangles into a UiMesh and measures those, so fills, slicing and
 * material effects are checked without drawing. Fill() sets up an image with one fill and passes
 * its mesh to Measure(), which reduces it to area, centroid and uv bounds. The area tells how much
 * is shown and the centroid on which side, so the fill checks do not depend on how a shape is cut
 * into triangles. Positions are centred on the rectangle with y up, while v grows downwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/ui_sprites.h"

namespace engine {
namespace {

namespace fo = fill_origin;

struct Coverage {
  float area = 0;
  Vec2 centroid{0, 0};
  Vec2 uvMin{0, 0}, uvMax{0, 0};
};

Coverage Measure(const UiMesh& mesh) {
  Coverage c;
  // The bounds start inverted so that the first vertex replaces both. A mesh without triangles
  // keeps these values, so its uv bounds mean nothing.
  c.uvMin = Vec2(1e9f);
  c.uvMax = Vec2(-1e9f);
  Vec2 weighted{0, 0};
  const auto& v = mesh.vertices;
  // The vertices form separate triangles, three in a row with no index list.
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const Vec2 p = v[i].position, q = v[i + 1].position, r = v[i + 2].position;
    // Half the cross product of two edges. The absolute value makes the winding irrelevant, and
    // triangles that overlap are counted twice, so an overlap shows up as too much area.
    const float a = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    c.area += a;
    // The mean of the corners is the triangle's centroid. Weighting it by area and dividing by the
    // total below gives the centroid of the whole shape.
    weighted += (p + q + r) / 3.f * a;
    for (int k = 0; k < 3; ++k) {
      c.uvMin = glm::min(c.uvMin, v[i + k].uv);
      c.uvMax = glm::max(c.uvMax, v[i + k].uv);
    }
  }
  // An empty fill has no area to divide by, so its centroid stays at (0, 0), which is what the
  // "empty" cases expect.
  if (c.area > 0) c.centroid = weighted / c.area;
  return c;
}

Coverage Fill(FillMethod method, int origin, float amount, bool clockwise, Vec2 size = {100, 100}) {
  Image image(
      ImageDef{.fillMethod = method, .fillOrigin = origin, .fillAmount = amount, .fillClockwise = clockwise});
  UiMesh mesh;
  image.Populate({size, 1}, mesh);
  return Measure(mesh);
}

TEST(ImageFill, CoveredShareAndSideByMethodOriginAndAmount) {
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float share;    // of the 100 x 100 square
    Vec2 centroid;  // where the shown part sits
  };
  // The half above the diagonal has the corners (-50, -50), (-50, 50) and (50, 50); their mean is
  // (-16.67, 16.67), and 100 / 6 = 16.67.
  const float third = 100.f / 6.f;  // centroid offset of a half-square triangle
  // For three quarters, the bottom-right quadrant is the part left out, with its centroid at (25,
  // -25). The rest then balances at -0.25 * 25 / 0.75 = -25 / 3 in x and at +25 / 3 in y.
  const Case cases[] = {
      {"no fill", FillMethod::None, 0, 0.3f, true, 1, {0, 0}},
      {"horizontal empty", FillMethod::Horizontal, fo::kLeft, 0, true, 0, {0, 0}},
      {"horizontal half from the left", FillMethod::Horizontal, fo::kLeft, 0.5f, true, 0.5f, {-25, 0}},
      {"horizontal half from the right", FillMethod::Horizontal, fo::kRight, 0.5f, true, 0.5f, {25, 0}},
      {"horizontal full", FillMethod::Horizontal, fo::kRight, 1, true, 1, {0, 0}},
      {"vertical half from the bottom", FillMethod::Vertical, fo::kBottom, 0.5f, true, 0.5f, {0, -25}},
      {"vertical half from the top", FillMethod::Vertical, fo::kTop, 0.5f, true, 0.5f, {0, 25}},
      {"vertical empty", FillMethod::Vertical, fo::kTop, 0, true, 0, {0, 0}},
      {"radial 90 empty", FillMethod::Radial90, fo::kBottomLeft, 0, true, 0, {0, 0}},
      {"radial 90 half, clockwise from the left edge",
       FillMethod::Radial90,
       fo::kBottomLeft,
       0.5f,
       true,
       0.5f,
       {-third, third}},
      {"radial 90 half, counter-clockwise",
       FillMethod::Radial90,
       fo::kBottomLeft,
       0.5f,
       false,
       0.5f,
       {third, -third}},
      {"radial 90 half about the top-right corner",
       FillMethod::Radial90,
       fo::kTopRight,
       0.5f,
       true,
       0.5f,
       {third, -third}},
      {"radial 90 full", FillMethod::Radial90, fo::kTopRight, 1, true, 1, {0, 0}},
      {"radial 180 half about the bottom edge",
       FillMethod::Radial180,
       fo::kEdgeBottom,
       0.5f,
       true,
       0.5f,
       {-25, 0}},
      {"radial 180 half, counter-clockwise",
       FillMethod::Radial180,
       fo::kEdgeBottom,
       0.5f,
       false,
       0.5f,
       {25, 0}},
      {"radial 180 half about the left edge",
       FillMethod::Radial180,
       fo::kEdgeLeft,
       0.5f,
       true,
       0.5f,
       {0, 25}},
      {"radial 180 empty", FillMethod::Radial180, fo::kEdgeTop, 0, true, 0, {0, 0}},
      {"radial 360 half from the bottom", FillMethod::Radial360, fo::kFromBottom, 0.5f, true, 0.5f, {-25, 0}},
      {"radial 360 half from the top", FillMethod::Radial360, fo::kFromTop, 0.5f, true, 0.5f, {25, 0}},
      {"radial 360 half from the right, counter-clockwise",
       FillMethod::Radial360,
       fo::kFromRight,
       0.5f,
       false,
       0.5f,
       {0, 25}},
      {"radial 360 quarter from the bottom",
       FillMethod::Radial360,
       fo::kFromBottom,
       0.25f,
       true,
       0.25f,
       {-25, -25}},
      {"radial 360 three quarters",
       FillMethod::Radial360,
       fo::kFromBottom,
       0.75f,
       true,
       0.75f,
       {-25.f / 3, 25.f / 3}},
      {"radial 360 full", FillMethod::Radial360, fo::kFromLeft, 1, false, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Coverage got = Fill(c.method, c.origin, c.amount, c.clockwise);
    EXPECT_NEAR(got.area / 10000.f, c.share, 1e-4f);
    EXPECT_NEAR(got.centroid.x, c.centroid.x, 1e-2f);
    EXPECT_NEAR(got.centroid.y, c.centroid.y, 1e-2f);
  }
}

TEST(ImageFill, RadialAmountSweepsAngleOnAWideRectangle) {
  // About the centre of a 200 x 100 rectangle an eighth of a turn from the top ends at the
  // corner direction (45 degrees), not at an eighth of the area.
  const Coverage got = Fill(FillMethod::Radial360, fill_origin::kFromTop, 0.125f, true, {200, 100});
  // The swept part is the triangle (0, 0), (0, 50), (50, 50) with an area of 1250. An eighth of
  // the 20000 of the whole rectangle would be 2500.
  EXPECT_NEAR(got.area, 0.5f * 50 * 50, 1e-2f);
}

TEST(ImageFill, FillCutsTheTextureInsteadOfSquashingIt) {
  // Half a fill has to show half the texture; a squashed image would still reach u = 1.
  EXPECT_NEAR(Fill(FillMethod::Horizontal, fill_origin::kLeft, 0.5f, true).uvMax.x, 0.5f, 1e-5f);
  EXPECT_NEAR(Fill(FillMethod::Vertical, fill_origin::kTop, 0.25f, true).uvMax.y, 0.25f,
              1e-5f);  // v grows down
}

TEST(ImageFill, AmountIsClampedToZeroToOne) {
  // Both ways of setting the amount are checked: 3 through the definition and -0.5 through the
  // setter.
  Image image(ImageDef{.fillMethod = FillMethod::Horizontal, .fillAmount = 3});
  EXPECT_EQ(image.fillAmount(), 1);
  image.SetFillAmount(-0.5f);
  EXPECT_EQ(image.fillAmount(), 0);
}

TEST(ImageSliced, CornersKeepTheirSizeAndTheWholeRectangleIsCovered) {
  const Sprite panel = MakeRoundedRectSprite(32);
  struct Case {
    Vec2 size;
    float corner;  // drawn corner width
  };
  // Two corners of 32 need 64, which fits into 300 but not into 40. There each one shrinks to 32 *
  // 40 / 64 = 20.
  for (Case c :
       {Case{{300, 100}, 32}, Case{{40, 100}, 20}}) {  // narrower than two corners: both shrink alike
    SCOPED_TRACE(c.size.x);
    Image image(ImageDef{.sprite = panel, .type = ImageType::Sliced});
    UiMesh mesh;
    image.Populate({c.size, 1}, mesh);
    EXPECT_NEAR(mesh.Area(), c.size.x * c.size.y, 1e-2f);
    // The bottom-left cell is the first quad: its width is the corner's.
    const auto& v = mesh.vertices;
    float minX = 1e9f, maxX = -1e9f;
    // Six vertices are the two triangles of one quad. This relies on Populate() writing the
    // bottom-left cell first.
    for (int k = 0; k < 6; ++k)
      minX = std::min(minX, v[k].position.x), maxX = std::max(maxX, v[k].position.x);
    EXPECT_NEAR(maxX - minX, c.corner, 1e-3f);
  }
}

TEST(ImageMaterial, MaterialOffsetScrollsTheUvsAndItsColourTints) {
  auto material = std::make_shared<Material>();
  material->mainTexture = std::make_shared<Texture>(4, 4);
  material->mainTextureOffset = {0.25f, 0};
  material->color = {1, 1, 1, 0.5f};
  Image image(ImageDef{.color = {1, 0, 0, 1}, .material = material});
  UiMesh mesh;
  image.Populate({{100, 100}, 1}, mesh);
  ASSERT_EQ(mesh.ranges.size(), 1u);
  EXPECT_EQ(mesh.ranges[0].texture, material->mainTexture.get());
  // The plain uvs run from 0 to 1, so the offset moves the right edge to 1.25.
  EXPECT_NEAR(Measure(mesh).uvMax.x, 1.25f, 1e-5f);
  // Image and material colours are multiplied per channel: red stays 1 * 1, and alpha becomes 1 *
  // 0.5.
  EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0, 0, 0.5f}));
}

TEST(ImageMaterial, RepeatingTexturesScrollByTheOffsetsFraction) {
  // Whole texture widths change nothing on a repeating texture, and small UVs keep their precision
  // on phone GPUs; a clamped texture keeps the offset as it is.
  struct Case {
    Texture::Wrap wrap;
    Vec2 offset;
    float uvMinX, uvMinY;
  };
  // The fraction is taken from the next lower whole number, not towards zero: -3.5 lies 0.5 above
  // -4, and -0.75 lies 0.25 above -1.
  const Case cases[] = {{Texture::Wrap::Repeat, {1000.25f, -3.5f}, 0.25f, 0.5f},
                        {Texture::Wrap::Repeat, {-0.75f, 0}, 0.25f, 0},
                        {Texture::Wrap::Clamp, {2.25f, 0}, 2.25f, 0}};
  for (const Case& c : cases) {
    auto material = std::make_shared<Material>();
    material->mainTexture = std::make_shared<Texture>(4, 4);
    material->mainTexture->wrap = c.wrap;
    material->mainTextureOffset = c.offset;
    ImageDef def;
    def.material = material;
    Image image(def);
    UiMesh mesh;
    image.Populate({{100, 100}, 1}, mesh);
    // The uvs start at 0 without an offset, so the smallest one is the offset that was really
    // applied.
    EXPECT_NEAR(Measure(mesh).uvMin.x, c.uvMinX, 1e-4f);
    EXPECT_NEAR(Measure(mesh).uvMin.y, c.uvMinY, 1e-4f);
  }
}

}  // namespace
}  // namespace engine
