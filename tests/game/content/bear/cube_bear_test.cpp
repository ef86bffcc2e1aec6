// The bear's poses as the boxes stand: "OneHandStanding" holds the bear up on one paw, on the
// point it names, with every other box above that paw (a pose, not a bear flipped in the air).
#include "game/content/bear/cube_bear.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/game_content/game_content.h"
#include "game/support/headless_game.h"

namespace moxel {
namespace {

TEST(CubeBear, OneHandStandingRestsOnThePawOfArmRAlone) {
  engine::Engine e;
  InstallGameContent(e, testing::SharedClipLibrary());
  engine::GameObject* bear = nullptr;
  e.scenes.Register(0, "Test", [&bear](engine::Engine& en) {
    engine::GameObject& stage = en.CreateObject("Stage");
    bear = &BuildCubeBear(en, &stage, {.withAudioSource = false});
  });
  e.Boot(0);
  e.RunFrame(1.f / 60);
  ASSERT_NE(bear, nullptr);
  auto* anim = bear->GetComponent<engine::Animation>();
  anim->Play("OneHandStanding");
  for (float t : {0.f, 0.5f, 1.f, 1.5f}) {
    SCOPED_TRACE(t);
    anim->SetTime("OneHandStanding", t);
    anim->Sample();
    float pawBottom = 1e9f, othersBottom = 1e9f;
    engine::GameObject* pad = bear->FindDescendant("Arm_R")->FindDescendant("Pad");
    auto visit = [&](auto& self, engine::GameObject& o) -> void {
      engine::Bounds b;
      const auto* r = o.GetComponent<engine::MeshRenderer>();
      if (r && r->WorldBounds(b)) {
        float& bottom = (&o == pad || &o == pad->parent()) ? pawBottom : othersBottom;
        bottom = std::min(bottom, b.min.y);
      }
      for (size_t i = 0; i < o.ChildCount(); ++i) self(self, o.Child(i));
    };
    visit(visit, *bear);
    EXPECT_NEAR(pawBottom, kHandstandPaw.y, 0.08f);
    EXPECT_GT(othersBottom, pawBottom + 0.2f);  // nothing else touches the ground
  }
}

}  // namespace
}  // namespace moxel
