#include "game/opening/opening_object_fade_in_out.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace moxel {
namespace {

constexpr float kFrame = 1.f / 60;

// A logo of two renderers: the sign itself at full alpha and a child authored at 0.6.
struct FadeScene {
  engine::Engine e;
  OpeningObjectFadeInOut* fader = nullptr;
  engine::MeshRenderer* sign = nullptr;
  engine::MeshRenderer* glow = nullptr;

  explicit FadeScene(std::function<void(OpeningObjectFadeInOut&)> author = nullptr) {
    e.scenes.Register(0, "Opening", [this, author](engine::Engine& en) {
      auto& logo = en.CreateObject("Logo");
      sign = &logo.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(),
                                                      std::make_shared<engine::Material>());
      auto& child = en.CreateObject("Glow", &logo);
      auto mat = std::make_shared<engine::Material>();
      mat->color = {0.2f, 0.4f, 0.8f, 0.6f};
      glow = &child.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), mat);
      fader = &logo.AddComponent<OpeningObjectFadeInOut>();
      if (author) author(*fader);
    });
    e.Boot(0);
    e.RunFrame(kFrame);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) e.RunFrame(kFrame);
  }
  float SignAlpha() const { return sign->GetTint().a; }
  float GlowAlpha() const { return glow->GetTint().a; }
  bool BothEnabled() const { return sign->enabled() && glow->enabled(); }
  bool NoneEnabled() const { return !sign->enabled() && !glow->enabled(); }
};

TEST(OpeningObjectFadeInOut, FadeOutTakesTheFadeTimeAndDisablesTheRenderers) {
  FadeScene s;
  s.fader->FadeOut(0.5f);
  s.Run(0.25f);
  // A fade takes its first step at the call, so it runs a frame ahead of the clock.
  EXPECT_NEAR(s.SignAlpha(), 0.5f, 0.04f);
  EXPECT_NEAR(s.GlowAlpha(), 0.5f, 0.04f);  // capped by its own 0.6 until the fade passes below it
  EXPECT_TRUE(s.BothEnabled());
  s.Run(0.3f);
  EXPECT_FLOAT_EQ(s.SignAlpha(), 0);
  EXPECT_FLOAT_EQ(s.GlowAlpha(), 0);
  EXPECT_TRUE(s.NoneEnabled());
  EXPECT_FLOAT_EQ(s.fader->MaxAlpha(), 0);
  // The colours are kept, only the alpha moves.
  EXPECT_FLOAT_EQ(s.glow->GetTint().b, 0.8f);
}

TEST(OpeningObjectFadeInOut, FadeInReenablesAtOnceAndNeverPassesTheCapturedAlpha) {
  FadeScene s;
  s.fader->FadeOut(0.5f);
  s.Run(0.6f);
  ASSERT_TRUE(s.NoneEnabled());
  s.fader->FadeIn(0.5f);
  EXPECT_TRUE(s.BothEnabled());  // before the first step's frame has even run
  float highestGlow = 0;
  for (int i = 0; i < 60; ++i) {
    s.e.RunFrame(kFrame);
    highestGlow = std::max(highestGlow, s.GlowAlpha());
  }
  EXPECT_FLOAT_EQ(s.SignAlpha(), 1);
  EXPECT_FLOAT_EQ(s.GlowAlpha(), 0.6f);
  EXPECT_LE(highestGlow, 0.6f);
  EXPECT_TRUE(s.BothEnabled());
}

TEST(OpeningObjectFadeInOut, ANewFadeContinuesFromTheCurrentLargestAlpha) {
  FadeScene s;
  s.fader->FadeOut(0.5f);
  s.Run(0.6f);
  s.fader->FadeIn(0.5f);
  s.Run(0.25f);  // half-way in
  ASSERT_NEAR(s.fader->MaxAlpha(), 0.5f, 0.05f);
  s.fader->FadeOut(0.5f);
  s.Run(0.2f);
  EXPECT_TRUE(s.BothEnabled());
  s.Run(0.1f);  // half the time of a full fade-out, plus a frame
  EXPECT_TRUE(s.NoneEnabled());
}

TEST(OpeningObjectFadeInOut, TheColoursAreCapturedAtTheFirstFadeOnly) {
  FadeScene s;
  s.fader->FadeOut(0.2f);
  s.Run(0.3f);
  s.glow->SetTint({1, 1, 1, 1});  // changed by someone else after the capture
  s.fader->FadeIn(0.2f);
  s.Run(0.4f);
  EXPECT_FLOAT_EQ(s.GlowAlpha(), 0.6f);
  EXPECT_FLOAT_EQ(s.glow->GetTint().r, 0.2f);
}

TEST(OpeningObjectFadeInOut, StartFlagsFadeAfterTheDelay) {
  struct Case {
    bool in, out;
    float alphaMidway;  // sign alpha 0.3 s after the delay (fade time 0.6)
    bool enabledAtEnd;
  };
  const Case cases[] = {
      {true, false, 0.5f, true},   // the start fade-in begins from 0, not from the authored 1
      {false, true, 0.5f, false},  // a fade-out from 1
      // The fade-out replaces the fade-in just begun, whose first step had already taken the
      // alpha to nearly 0: the object is hidden at the delay.
      {true, true, 0, false},
  };
  for (const Case& c : cases) {
    FadeScene s([c](OpeningObjectFadeInOut& f) {
      f.fadeDelay = 0.5f;
      f.fadeTime = 0.6f;
      f.fadeInOnStart = c.in;
      f.fadeOutOnStart = c.out;
    });
    s.Run(0.45f);
    EXPECT_FLOAT_EQ(s.SignAlpha(), 1) << c.in << c.out << ": nothing before the delay";
    s.Run(0.35f);
    EXPECT_NEAR(s.SignAlpha(), c.alphaMidway, 0.04f) << c.in << c.out;
    s.Run(0.5f);
    EXPECT_EQ(s.sign->enabled(), c.enabledAtEnd) << c.in << c.out;
    EXPECT_FALSE(s.fader->logInitialFadeSequence);
  }
}

}  // namespace
}  // namespace moxel
