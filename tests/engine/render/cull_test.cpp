// The renderer's culling and view tests keep answers across frames while the camera moves: they
// must be the answers a fresh test of every box gives, frame after frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/frustum.h"
#include "render_test_scene.h"

namespace engine {
namespace {

using testing::AddBox;
using testing::AddMainCamera;
using testing::BootRendered;
using testing::ViewLog;

// The camera glides, turns, zooms, stands still and jumps; some boxes slide, one is switched off
// and on again.
void Pose(Camera& cam, int frame) {
  Vec3 at(0.04f * frame, 0.01f * frame, -10 + 0.08f * frame);
  float yaw = 0;
  if (frame >= 100) yaw = 0.3f * float(frame - 100);
  if (frame >= 150) cam.fieldOfView = 60 + 0.25f * float(std::min(frame, 190) - 150);
  if (frame >= 190 && frame < 220) at = Vec3(4, 0, -10);                      // still
  if (frame >= 220) at = Vec3(-30.f + 3.f * float((frame / 15) % 5), 2, 10);  // a jump every 15
  cam.transform().SetPosition(at);
  cam.transform().SetRotation(FromEuler({0, yaw, 0}));
}

TEST(Culling, KeptAnswersAreTheFreshOnesAlongACameraPath) {
  Engine e;
  Camera* cam = nullptr;
  std::vector<MeshRenderer*> boxes;
  std::vector<std::string> log;
  RenderSystem& rs = BootRendered(e, [&](Engine& en) {
    cam = &AddMainCamera(en);
    Random random(3);
    for (int i = 0; i < 400; ++i) {
      const float x = random.Range(-60.f, 60.f), y = random.Range(-25.f, 25.f),
                  z = random.Range(-20.f, 120.f);
      MeshRenderer& box = AddBox(en, "Box" + std::to_string(i), {x, y, z});
      const float size = random.Range(0.2f, 5.f);
      box.transform().SetLocalScale(Vec3(size));
      if (i % 9 == 0) box.gameObject().AddComponent<ViewLog>(log);
      boxes.push_back(&box);
    }
  });
  rs.collectHeadlessFrames = true;
  std::vector<bool> seen(boxes.size(), false);
  std::vector<std::string> expected;
  int changes = 0;
  for (int frame = 0; frame < 300; ++frame) {
    Pose(*cam, frame);
    for (size_t i = 0; i < boxes.size(); i += 7) boxes[i]->transform().Translate({0.05f, 0, -0.1f});
    if (frame == 60 || frame == 80) boxes[5]->SetEnabled(frame == 80);
    e.RunFrame(1.f / 60);

    const Frustum fresh = Frustum::FromViewProjection(cam->ViewProjection());
    int culled = 0, drawn = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      Bounds b;
      const bool live = boxes[i]->ActiveAndEnabled() && boxes[i]->WorldBounds(b);
      const bool inView = live && fresh.Intersects(b);
      if (live) (inView ? drawn : culled)++;
      if (i % 9 == 0 && inView != seen[i]) {
        seen[i] = inView;
        expected.push_back("Box" + std::to_string(i) + (inView ? ":enter" : ":leave"));
        changes += frame > 0;
      }
    }
    ASSERT_EQ(rs.lastFrame().culled, culled) << "frame " << frame;
    ASSERT_EQ(rs.lastFrame().instances, drawn) << "frame " << frame;
    ASSERT_EQ(log, expected) << "frame " << frame;
  }
  EXPECT_GT(changes, 20);
}

// The world matrix as the plain product up the chain, read without touching any cache.
Mat4 PlainWorld(const Transform& t) {
  Mat4 m = glm::translate(Mat4(1.f), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  m = glm::scale(m, t.localScale());
  const Transform* p = t.parent();
  return p ? PlainWorld(*p) * m : m;
}

// Watched boxes hang at several depths below roots that sway across the view while the camera
// glides; now and then something below a root turns, scales, moves, changes its mesh or its
// parent, or a root turns. Whether frames are collected for drawing or not, every frame's events
// must be those of a fresh test of the plain product.
TEST(Culling, WatchedBoxesBelowMovingRootsHearWhatFreshTestsGive) {
  for (const bool collect : {false, true}) {
    Engine e;
    Camera* cam = nullptr;
    std::vector<GameObject*> roots, pieces;
    std::vector<MeshRenderer*> watched;
    std::vector<std::string> log;
    RenderSystem& rs = BootRendered(e, [&](Engine& en) {
      cam = &AddMainCamera(en);
      Random random(11);
      for (int r = 0; r < 3; ++r) {
        GameObject& root = en.CreateObject("Root" + std::to_string(r));
        root.transform().SetPosition({0, float(r) * 3 - 3, 0});
        if (r == 2) root.transform().SetLocalScale({1.5f, 1, 1});
        roots.push_back(&root);
        for (int i = 0; i < 12; ++i) {
          const Vec3 at(random.Range(-40.f, 40.f), random.Range(-15.f, 15.f), random.Range(0.f, 60.f));
          const std::string name = "R" + std::to_string(r) + "P" + std::to_string(i);
          GameObject& piece = en.CreateObject(name, &root);
          piece.transform().SetLocalPosition(at);
          piece.transform().SetLocalEulerAngles({0, random.Range(0.f, 360.f), i % 3 == 0 ? 45.f : 0.f});
          piece.transform().SetLocalScale(Vec3(random.Range(0.5f, 4.f)));
          pieces.push_back(&piece);
          // Depth 1 (the piece itself), 2, or a chain deeper than any hold keeps.
          GameObject* parent = &piece;
          const int depth = i % 4 == 3 ? 8 : i % 2;
          for (int k = 0; k < depth; ++k) parent = &en.CreateObject(name + "L" + std::to_string(k), parent);
          MeshRenderer& box =
              depth == 0 ? piece.AddComponent<MeshRenderer>(Mesh::Box(), std::make_shared<Material>())
                         : AddBox(en, name + "Box", {0, 0, 0}, Color::Red(), parent);
          if (depth > 0) box.transform().SetLocalPosition({0.5f, 1, 0});
          box.gameObject().AddComponent<ViewLog>(log);
          watched.push_back(&box);
        }
      }
      // A watched box that is a root itself.
      MeshRenderer& lone = AddBox(en, "Lone", {0, 0, 20});
      lone.gameObject().AddComponent<ViewLog>(log);
      watched.push_back(&lone);
    });
    rs.collectHeadlessFrames = collect;
    std::vector<bool> seen(watched.size(), false);
    std::vector<std::string> expected;
    int changes = 0;
    for (int frame = 0; frame < 400; ++frame) {
      const std::string where =
          std::string(collect ? "drawn" : "headless") + ", frame " + std::to_string(frame);
      cam->transform().SetPosition({0.06f * frame, 0, -10});
      for (size_t r = 0; r < roots.size(); ++r) {
        const float sway = 35 * std::sin(0.03f * frame + float(r));
        const Vec3 p = roots[r]->transform().position();
        roots[r]->transform().SetPosition({sway, p.y, r == 1 ? 0.05f * frame : p.z});
      }
      watched.back()->transform().Translate({frame % 50 < 25 ? 0.4f : -0.4f, 0, 0});
      if (frame == 100) roots[0]->transform().SetLocalEulerAngles({0, 20, 0});
      if (frame == 130) pieces[4]->transform().SetLocalScale({6, 1, 6});
      if (frame == 160) pieces[13]->transform().SetLocalPosition({-5, 0, 10});
      if (frame == 190) watched[6]->mesh = Mesh::Box({30, 1, 1});
      if (frame == 220) pieces[7]->SetParent(roots[1], false);
      if (frame == 250) watched[9]->mesh->version++;
      if (frame == 280 || frame == 300) watched[10]->SetEnabled(frame == 300);
      if (frame == 330) roots[2]->transform().SetLocalScale({1, 1, 1});
      e.RunFrame(1.f / 60);

      const Frustum fresh = Frustum::FromViewProjection(cam->ViewProjection());
      for (size_t i = 0; i < watched.size(); ++i) {
        const MeshRenderer& box = *watched[i];
        const bool inView = box.ActiveAndEnabled() &&
                            fresh.Intersects(TransformBounds(box.mesh->bounds, PlainWorld(box.transform())));
        if (inView == seen[i]) continue;
        seen[i] = inView;
        expected.push_back(box.gameObject().name() + (inView ? ":enter" : ":leave"));
      }
      // Within a frame the events come in the scene's order, which a new parent changes.
      std::sort(log.begin(), log.end());
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(log, expected) << where;
      changes += frame > 0 ? static_cast<int>(log.size()) : 0;
      log.clear();
      expected.clear();
    }
    EXPECT_GT(changes, 40) << collect;
  }
}

}  // namespace
}  // namespace engine
