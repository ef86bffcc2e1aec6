/*
 * Pins down when a renderer draws with a material it shares and when with a copy of its own.
 * Asking for material() or setting a tint makes the copy, while GetTint() and sharedMaterial()
 * just read, and SetSharedMaterial() drops the copy again. The tests build a small scene, change
 * one renderer and check that its neighbour on the same material is unaffected. The last two cover
 * material properties reached by name and world bounds computed from the transform.
 */
#include <gtest/gtest.h>

#include "render_test_scene.h"

namespace engine {
namespace {

using testing::AddBox;
using testing::BootRendered;

TEST(MeshRendererMaterial, OwnCopyLeavesTheSharedMaterialAlone) {
  Engine e;
  MeshRenderer *a = nullptr, *b = nullptr;
  auto shared = std::make_shared<Material>();
  shared->color = Color::Red();
  BootRendered(e, [&](Engine& en) {
    a = &en.CreateObject("A").AddComponent<MeshRenderer>(Mesh::Box(), shared);
    b = &en.CreateObject("B").AddComponent<MeshRenderer>(Mesh::Box(), shared);
  });
  // The call itself makes the copy, before the assignment runs, so white lands in the copy and the
  // shared material stays red.
  a->material().color = Color::White();
  EXPECT_TRUE(a->HasOwnMaterial());
  EXPECT_EQ(shared->color, Color::Red());
  EXPECT_EQ(b->sharedMaterial(), shared);
  // After the copy, the renderer draws (and reports) its own material.
  EXPECT_NE(a->sharedMaterial(), shared);
  std::vector<MeshInstance> drawn;
  a->CollectInstances(drawn);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].material->color, Color::White());
  // The copy is made once.
  Material* own = &a->material();
  EXPECT_EQ(&a->material(), own);
  // Changing the shared one reaches only renderers without their own copy.
  shared->color = Color::Black();
  EXPECT_EQ(b->GetTint(), Color::Black());
  EXPECT_EQ(a->GetTint(), Color::White());
  // A new shared material drops the own copy.
  a->SetSharedMaterial(shared);
  // Black was written to the shared material while a still had its white copy, so seeing it here
  // proves the copy is no longer consulted.
  EXPECT_FALSE(a->HasOwnMaterial());
  EXPECT_EQ(a->GetTint(), Color::Black());
}

TEST(MeshRendererMaterial, TintingMakesTheOwnCopy) {
  Engine e;
  MeshRenderer *a = nullptr, *b = nullptr;
  BootRendered(e, [&](Engine& en) {
    a = &AddBox(en, "A", {0, 0, 0}, Color::Red());
    // Sharing goes through sharedMaterial(); calling material() here would give a its own copy and
    // fail the first check below.
    b = &en.CreateObject("B").AddComponent<MeshRenderer>(a->mesh, a->sharedMaterial());
  });
  EXPECT_FALSE(a->HasOwnMaterial());  // reading the tint does not copy
  EXPECT_EQ(a->GetTint(), Color::Red());
  Tintable& t = *a;
  t.SetTint({0, 1, 0, 0.5f});
  EXPECT_EQ(a->GetTint(), (Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(b->GetTint(), Color::Red());
}

TEST(MeshRendererMaterial, WithoutAMaterialTheCopyIsADefaultOne) {
  MeshRenderer r;
  EXPECT_EQ(r.GetTint(), Color::White());
  EXPECT_EQ(r.material().color, Color::White());
  // Holds because material() on the line before created the copy, which sharedMaterial() then
  // reports.
  EXPECT_NE(r.sharedMaterial(), nullptr);
}

TEST(MaterialProperties, NamedColourAndTextureOffset) {
  Material m;
  m.SetColor("_Color", Color::Red());
  m.SetTextureOffset("_MainTex", {0.25f, -0.5f});
  // Unknown properties change nothing.
  m.SetColor("_Emission", Color::Black());
  m.SetTextureOffset("_Detail", {9, 9});
  EXPECT_EQ(m.GetColor("_Color"), Color::Red());
  EXPECT_EQ(m.color, Color::Red());
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vec2(0.25f, -0.5f));
  EXPECT_EQ(m.mainTextureOffset, Vec2(0.25f, -0.5f));
}

TEST(MeshRendererBounds, FollowTheTransform) {
  Engine e;
  MeshRenderer* r = nullptr;
  BootRendered(e, [&](Engine& en) {
    r = &AddBox(en, "Box", {1, 2, 3});
    r->transform().SetLocalScale({2, 1, 1});
    r->transform().SetEulerAngles({0, 90, 0});  // the long side turns onto z
  });
  Bounds b;
  ASSERT_TRUE(r->WorldBounds(b));
  // Scale makes the half extents (1, 0.5, 0.5) and the quarter turn about y swaps x with z. Around
  // (1, 2, 3) that gives x from 0.5 to 1.5, z from 2 to 4 and a lowest y of 1.5.
  EXPECT_NEAR(b.min.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.max.x, 1.5f, 1e-4f);
  EXPECT_NEAR(b.min.z, 2.f, 1e-4f);
  EXPECT_NEAR(b.max.z, 4.f, 1e-4f);
  EXPECT_NEAR(b.min.y, 1.5f, 1e-4f);
  // With no mesh there is nothing to measure, so the call must report false rather than an empty
  // box.
  r->mesh.reset();
  EXPECT_FALSE(r->WorldBounds(b));
}

}  // namespace
}  // namespace engine
