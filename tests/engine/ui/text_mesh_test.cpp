/*
 * Checks the text that is drawn as a mesh in the world instead of on a canvas. The fixture boots a
 * scene with one TextMesh reading "42", and the tests change its text, colour, sizes or position
 * and then read back the mesh instances or the world bounds. Sizes are mostly compared with an
 * earlier measurement of the same mesh, so the tests do not depend on exact glyph widths.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "ui_test_util.h"

namespace engine {
namespace {

using uitest::Boot;
using uitest::MakeEngine;

Bounds BoundsOf(const TextMesh& m) {
  Bounds b;
  // A failed lookup is reported here but does not stop the caller, which goes on with default
  // bounds.
  EXPECT_TRUE(m.WorldBounds(b));
  return b;
}

class TextMeshTest : public testing::Test {
 protected:
  void SetUp() override {
    e = MakeEngine();
    Boot(*e, [](Engine& en) {
      en.CreateObject("ScreenshotCamera").AddComponent<TextMesh>(TextMeshDef{.text = "42"});
    });
    mesh = e->Find("ScreenshotCamera")->GetComponent<TextMesh>();
  }
  std::unique_ptr<Engine> e;
  TextMesh* mesh = nullptr;
};

TEST_F(TextMeshTest, DrawsTransparentUnlitQuadsFromTheAtlasCentredOnItsObject) {
  std::vector<MeshInstance> instances;
  mesh->SetColor({1, 0.5f, 0, 1});
  mesh->CollectInstances(instances);
  ASSERT_EQ(instances.size(), 1u);
  const MeshInstance& inst = instances[0];
  EXPECT_TRUE(inst.material->transparent);
  EXPECT_TRUE(inst.material->unlit);
  ASSERT_NE(inst.material->mainTexture, nullptr);
  EXPECT_EQ(inst.material->mainTexture, e->GetSystem<UiSystem>()->DefaultFont()->AtlasPages()[0]);
  EXPECT_EQ(inst.material->color, (Color{1, 0.5f, 0, 1}));
  // Each glyph is a quad of four vertices and two triangles, so "42" gives 8 positions and 12
  // indices.
  EXPECT_EQ(inst.mesh->positions.size(), 8u);  // two glyphs
  EXPECT_EQ(inst.mesh->indices.size(), 12u);
  const Bounds b = BoundsOf(*mesh);
  EXPECT_NEAR(b.center().x, 0, 0.5f);  // the block's box, not the ink, is centred; close enough
  EXPECT_NEAR(b.center().y, 0, 2.f);
  EXPECT_EQ(b.size().z, 0);
}

TEST_F(TextMeshTest, FontSizeZeroMeansTheFontsOwnSizeAndCharacterSizeScales) {
  mesh->SetFontSize(0);
  const Vec3 own = BoundsOf(*mesh).size();
  mesh->SetFontSize(Font::kOwnSize);
  EXPECT_NEAR(BoundsOf(*mesh).size().x, own.x, 1e-3f);
  mesh->SetFontSize(Font::kOwnSize / 2);
  EXPECT_NEAR(BoundsOf(*mesh).size().x, own.x / 2, own.x * 0.05f);  // glyph padding does not scale
  mesh->SetFontSize(0);
  mesh->SetCharacterSize(2);
  // Character size scales the finished geometry, padding included, so the tolerance is far tighter
  // than for the halved font size above.
  EXPECT_NEAR(BoundsOf(*mesh).size().x, own.x * 2, 1e-3f);
  // One font unit is characterSize / 10 world units: a 96-unit font makes glyphs several units tall.
  EXPECT_GT(own.y, 0.5f * Font::kOwnSize * 0.1f);
  EXPECT_LT(own.y, 1.2f * Font::kOwnSize * 0.1f);
}

TEST_F(TextMeshTest, FollowsItsTransformAndItsText) {
  e->Find("ScreenshotCamera")->transform().SetPosition({10, 0, 5});
  EXPECT_NEAR(BoundsOf(*mesh).center().x, 10, 0.5f);
  const float two = BoundsOf(*mesh).size().x;
  mesh->SetText("4242");
  EXPECT_NEAR(BoundsOf(*mesh).size().x, two * 2, two * 0.2f);
  mesh->SetText("");
  Bounds b;
  // Empty text has no bounds at all, which callers must tell apart from bounds of size zero.
  EXPECT_FALSE(mesh->WorldBounds(b));
  std::vector<MeshInstance> instances;
  mesh->CollectInstances(instances);
  EXPECT_TRUE(instances.empty());
}

TEST(TextMeshTint, TweensDriveItsColourThroughTintable) {
  TextMesh mesh;
  // The mesh has no engine or object here, so setting a tint must work on a bare component.
  Tintable& t = mesh;
  t.SetTint({0, 1, 0, 0.5f});
  EXPECT_EQ(mesh.color(), (Color{0, 1, 0, 0.5f}));
}

}  // namespace
}  // namespace engine
