// A mesh renderer keeps what depends on its model's rotation and scale across moves: its bounds
// must still be those of its transform and mesh as they are now.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "render_test_scene.h"

namespace engine {
namespace {

// Bytewise and without tolerance, so even a zero of the wrong sign counts as a difference.
bool SameBits(const Bounds& a, const Bounds& b) {
  return std::memcmp(&a.min, &b.min, sizeof(Vec3)) == 0 && std::memcmp(&a.max, &b.max, sizeof(Vec3)) == 0;
}

// Applies a chain of changes to one box under a turned parent and, after each, compares the
// renderer's bounds with bounds computed afresh.
TEST(MeshRenderer, BoundsFollowMovesTurnsMirrorsAndNewMeshes) {
  Engine e;
  testing::BootRendered(e, [](Engine& en) {
    testing::AddMainCamera(en);
    GameObject& parent = en.CreateObject("Parent");
    parent.transform().SetLocalEulerAngles({0, 0, 30});
    testing::AddBox(en, "Box", {1, 0, 0}, Color::Red(), &parent);
  });
  Transform& parent = e.Find("Parent")->transform();
  GameObject& box = *e.Find("Box");
  MeshRenderer& r = *box.GetComponent<MeshRenderer>();
  struct Step {
    const char* what;
    std::function<void()> apply;
  };
  // Steps build on each other, so their order matters. Plain moves, where kept values may be
  // reused, alternate with turns, scales and mesh changes, where they must be renewed; a move
  // after such a change shows that the renewed values were kept.
  const std::vector<Step> steps = {
      {"the parent moves",
       [&] {
         parent.SetLocalPosition({2, -1, 0});
       }},
      {"the parent moves across zero",
       [&] {
         // The negative zero tests that signs of zero survive the shortcut for moves, as the
         // comparison is bitwise.
         parent.SetLocalPosition({-2, 1, -0.f});
       }},
      {"the parent turns",
       [&] {
         parent.SetLocalEulerAngles({0, 90, 0});
       }},
      {"the box is mirrored",
       [&] {
         box.transform().SetLocalScale({-1, 2, 1});
       }},
      {"the parent moves again",
       [&] {
         parent.SetLocalPosition({3, 3, 3});
       }},
      {"the box gets a longer mesh",
       [&] {
         r.mesh = Mesh::Box({4, 1, 1});
       }},
      {"the parent moves with the new mesh",
       [&] {
         parent.SetLocalPosition({0, 0, 1});
       }},
      {"the mesh's own box grows",
       [&] {
         // The mesh pointer stays the same here, so comparing pointers cannot reveal the edit;
         // MarkChanged() announces it.
         r.mesh->bounds.max.y += 1;
         r.mesh->MarkChanged();
       }},
      {"the parent is scaled",
       [&] {
         parent.SetLocalScale({0.5f, 0.5f, 0.5f});
       }},
      {"the parent moves last",
       [&] {
         parent.SetLocalPosition({-1, -1, -1});
       }},
  };
  for (const Step& s : steps) {
    s.apply();
    e.RunFrame(1.f / 60);
    Bounds got;
    ASSERT_TRUE(r.WorldBounds(got));
    // Computed from the current mesh and matrix with nothing kept between steps, which makes it
    // the reference for the renderer's answer.
    const Bounds want = TransformBounds(r.mesh->bounds, box.transform().LocalToWorld());
    EXPECT_TRUE(SameBits(got, want)) << "after " << s.what;
  }
}

}  // namespace
}  // namespace engine
