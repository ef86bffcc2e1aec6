// The renderer's culling and view tests keep answers across frames while the camera moves: they
// must be the answers a fresh test of every box gives, frame after frame.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
