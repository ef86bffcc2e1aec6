// Texture scrolling (game-scene gating and the renderer and image cases) and effect objects that
// remove themselves once their particle systems have finished.
#include <gtest/gtest.h>

#include "common_rig.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/common/particle_master.h"
#include "game/common/texture_scroll.h"

namespace moxel {
namespace {

using States = GameManager::States;
using testing::CommonRig;

// Returns a new material each time, so a scroller that writes to its material cannot disturb
// another object's through a shared pointer.
engine::MaterialPtr MaterialAt(engine::Vec2 offset) {
  auto m = std::make_shared<engine::Material>();
  m->mainTextureOffset = offset;
  return m;
}

TEST(TextureScroll, GameScenesScrollOnlyInPlay) {
  struct Case {
    States state;
    // Whether the object with isGameLevel set is expected to move; the free one moves in all the
    // cases.
    bool moves;
  };
  const Case cases[] = {{States::Init, false},     {States::Countdown, false}, {States::Pause, false},
                        {States::GameOver, false}, {States::ShowGUI, false},   {States::Play, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    CommonRig rig;
    rig.Boot([](engine::Engine& en) {
      // Two objects alike but for isGameLevel share the scene. The free one serves as the control:
      // its movement proves that time passed and scrolling works, so a still "Game" offset can
      // only come from the gate.
      for (bool gameLevel : {true, false}) {
        auto& o = en.CreateObject(gameLevel ? "Game" : "Free");
        o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(MaterialAt({0, 0}));
        auto& s = o.AddComponent<TextureScroll>();
        s.isGameLevel = gameLevel;
        s.scrollSpeedX = 0.5f;
      }
    });
    // Set before the first frame, so that all 60 frames run in the one state and the offset is
    // either 0.5/s * 1 s = 0.5 or nothing.
    rig.SetRun(c.state);
    rig.Frames(60);
    // The clock runs in every case here; only the run state holds the game-scene scroller.
    EXPECT_NEAR(rig.Get<engine::MeshRenderer>("Game").material().mainTextureOffset.x, c.moves ? 0.5f : 0.f,
                1e-4f);
    EXPECT_NEAR(rig.Get<engine::MeshRenderer>("Free").material().mainTextureOffset.x, 0.5f, 1e-4f);
  }
}

TEST(TextureScroll, AFreeScrollerStandsStillWhileTheClockIsFrozen) {
  CommonRig rig;
  rig.Boot([](engine::Engine& en) {
    auto& o = en.CreateObject("Free");
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(MaterialAt({0, 0}));
    auto& s = o.AddComponent<TextureScroll>();
    s.isGameLevel = false;
    s.scrollSpeedX = 1;
  });
  // Frozen before any frame has run, so the offset has never moved and can be compared with
  // exactly 0.
  rig.e.time.SetScale(0);
  rig.Frames(30);
  EXPECT_EQ(rig.Get<engine::MeshRenderer>("Free").material().mainTextureOffset.x, 0.f);
}

TEST(TextureScroll, WhichOffsetsMoveForImagesAndRenderers) {
  // Every material starts at (0.3, 0.7); one second at x 0.5/s and y 0.25/s from offsetY 0.1.
  struct Case {
    const char* name;
    bool isUI, changeYOffset, scrollY;
    engine::Vec2 expected;
  };
  // In the rows that scroll y, it counts from offsetY and not from the material's 0.7: 0.1 + 0.25
  // = 0.35. A renderer's x goes on from the material, 0.3 + 0.5 = 0.8. A y that does not scroll
  // depends on the kind: an image keeps 0.7, a renderer takes offsetY when changeYOffset is set
  // and 0 when it is not. The row that scrolls y alone, with changeYOffset off, leaves x at 0.3.
  const Case cases[] = {
      {"image, both", true, false, true, {0.5f, 0.35f}},  // an image's x starts at 0
      {"image, x only", true, true, false, {0.5f, 0.7f}},
      {"renderer, both offsets", false, true, true, {0.8f, 0.35f}},
      {"renderer, both offsets, y still", false, true, false, {0.8f, 0.1f}},
      {"renderer, y only", false, false, true, {0.3f, 0.35f}},
      {"renderer, x only pins y at 0", false, false, false, {0.8f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommonRig rig;
    auto shared = MaterialAt({0.3f, 0.7f});
    rig.Boot([&](engine::Engine& en) {
      auto& o = en.CreateObject("Scroller");
      if (c.isUI) {
        engine::ImageDef def;
        // The image gets a material of its own, so the check on the shared one at the end tells
        // something in the renderer rows only.
        def.material = MaterialAt({0.3f, 0.7f});
        o.AddComponent<engine::Image>(def);
      } else {
        o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
      }
      auto& s = o.AddComponent<TextureScroll>();
      s.isGameLevel = false;
      s.isUI = c.isUI;
      s.changeYOffset = c.changeYOffset;
      s.scrollY = c.scrollY;
      s.scrollSpeedX = 0.5f;
      s.scrollSpeedY = 0.25f;
      s.offsetY = 0.1f;
    });
    rig.Frames(60);
    // The two kinds are read differently: the image hands out a pointer to the material it shows,
    // the renderer its own instance, which is where the scrolled offset is found.
    const engine::Vec2 got = c.isUI ? rig.Get<engine::Image>("Scroller").material()->mainTextureOffset
                                    : rig.Get<engine::MeshRenderer>("Scroller").material().mainTextureOffset;
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    // A renderer scrolls its own copy: others sharing the material stay put.
    EXPECT_EQ(shared->mainTextureOffset, engine::Vec2(0.3f, 0.7f));
  }
}

TEST(TextureScroll, ARandomStartKeepsYAndTheScrollGoesOnFromIt) {
  CommonRig rig;
  rig.Boot([](engine::Engine& en) {
    auto& o = en.CreateObject("Sky");
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(MaterialAt({0.3f, 0.7f}));
    auto& s = o.AddComponent<TextureScroll>();
    s.randomXOffsetAtStart = true;
    s.changeYOffset = true;
    // Equal to the material's y on purpose: with changeYOffset a renderer's y is taken from
    // offsetY, so any other value here would move y away from 0.7.
    s.offsetY = 0.7f;
    s.scrollSpeedX = 0.5f;
  });
  rig.Frames(1);  // still in Init: the start is placed, nothing scrolls
  // Copied by value before the run starts; the random x is not known in advance, so the later
  // check has to be relative to it.
  const engine::Vec2 start = rig.Get<engine::MeshRenderer>("Sky").material().mainTextureOffset;
  EXPECT_GE(start.x, 0.f);
  EXPECT_LE(start.x, 1.f);
  EXPECT_EQ(start.y, 0.7f);
  rig.SetRun(States::Play);
  rig.Frames(60);
  // One second at 0.5/s on top of the random start. A scroller that began again from 0 or from the
  // material's 0.3 would miss this, save for a chance match.
  EXPECT_NEAR(rig.Get<engine::MeshRenderer>("Sky").material().mainTextureOffset.x, start.x + 0.5f, 1e-4f);
}

TEST(TextureScroll, APlainImageGetsAMaterialToScroll) {
  CommonRig rig;
  rig.Boot([](engine::Engine& en) {
    auto& o = en.CreateObject("Backdrop");
    // Added without a definition, so the image brings no material and the scroller has to supply
    // one.
    o.AddComponent<engine::Image>();
    auto& s = o.AddComponent<TextureScroll>();
    s.isGameLevel = false;
    s.isUI = true;
    s.scrollSpeedX = -1;
  });
  rig.Frames(30);
  const engine::MaterialPtr& m = rig.Get<engine::Image>("Backdrop").material();
  ASSERT_TRUE(m);
  // Half a second at -1/s: a negative speed runs the offset below zero, and it is not wrapped back
  // into 0 to 1.
  EXPECT_NEAR(m->mainTextureOffset.x, -0.5f, 1e-4f);
}

// Both ends of the lifetime range are the same, so the end can be worked out: a system that does
// not loop has lost its last particle by duration + lifetime at the latest.
engine::ParticleSystemDef Burst(float duration, float lifetime, bool looping) {
  return {.duration = duration, .looping = looping, .lifetime = {lifetime, lifetime}, .rateOverTime = 20};
}

TEST(ParticleMaster, WithoutSystemsItsObjectGoesOnTheFirstTick) {
  CommonRig rig;
  rig.Boot([](engine::Engine& en) {
    auto& fx = en.CreateObject("Effect");
    fx.AddComponent<ParticleMaster>();
    // A system below a child is not the master's.
    en.CreateObject("Deep", &en.CreateObject("Holder", &fx))
        .AddComponent<engine::ParticleSystem>(Burst(1, 1, true));
  });
  // The Ref turns false once the object is destroyed, so it can still be tested after the frame; a
  // plain pointer would dangle.
  engine::Ref<engine::GameObject> fx = rig.e.Find("Effect");
  rig.Frames(1);
  EXPECT_FALSE(fx);
}

// The effect's own system is over by 0.2 + 0.3 = 0.5 s and the sparks by 0.5 + 0.5 = 1.0 s, so the
// object must last as long as the slower of the two. The looping system two levels down would keep
// it for ever if it were counted.
TEST(ParticleMaster, WaitsForItsOwnAndItsChildrensSystemsOnly) {
  CommonRig rig;
  rig.Boot([](engine::Engine& en) {
    auto& fx = en.CreateObject("Effect");
    fx.AddComponent<ParticleMaster>();
    fx.AddComponent<engine::ParticleSystem>(Burst(0.2f, 0.3f, false));
    en.CreateObject("Sparks", &fx).AddComponent<engine::ParticleSystem>(Burst(0.5f, 0.5f, false));
    en.CreateObject("Deep", &en.CreateObject("Holder", &fx))
        .AddComponent<engine::ParticleSystem>(Burst(1, 1, true));  // loops for ever: not waited for
  });
  engine::Ref<engine::GameObject> fx = rig.e.Find("Effect");
  rig.Frames(54);  // 0.9 s: the sparks still have particles
  EXPECT_TRUE(fx);
  // 72 frames in all, 1.2 s, which is past the sparks' 1.0 s with some frames to spare for the
  // removal.
  rig.Frames(18);
  EXPECT_FALSE(fx);
}

TEST(ParticleMaster, EmitSwitchesLoopingOfItsSystemsOnly) {
  CommonRig rig;
  rig.Boot([](engine::Engine& en) {
    auto& fx = en.CreateObject("Effect");
    fx.AddComponent<ParticleMaster>();
    en.CreateObject("Smoke", &fx).AddComponent<engine::ParticleSystem>(Burst(0.5f, 0.25f, true));
    en.CreateObject("Deep", &en.CreateObject("Holder", &fx))
        .AddComponent<engine::ParticleSystem>(Burst(0.5f, 0.25f, true));
  });
  engine::Ref<engine::GameObject> fx = rig.e.Find("Effect");
  // Two seconds are four cycles of 0.5 s; a master that took the end of one cycle for the end of
  // the system would be gone by now.
  rig.Frames(120);
  EXPECT_TRUE(fx);  // looping: alive for ever
  fx->GetComponent<ParticleMaster>()->Emit(false);
  // Checked before more frames run, since both systems go away together with the effect object.
  EXPECT_FALSE(rig.Get<engine::ParticleSystem>("Smoke").def.looping);
  EXPECT_TRUE(rig.Get<engine::ParticleSystem>("Deep").def.looping);
  // At most 0.5 s to the end of the cycle plus 0.25 s of particle life is 0.75 s, well inside this
  // second.
  rig.Frames(60);  // the cycle ends, the last particles die
  EXPECT_FALSE(fx);
}

}  // namespace
}  // namespace moxel
