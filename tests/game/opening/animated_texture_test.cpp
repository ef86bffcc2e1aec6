/*
 * Runs a texture-flipping component frame by frame and compares which texture is shown, and from
 * which frame, with an exact schedule. The scene is built and booted in a helper's constructor,
 * Record turns frames into a list of names, and Changes shortens that list to the moments of
 * change. The tests cover scaled time, real time with the clock frozen, and stopping in the middle
 * of a pass.
 */
#include "game/opening/animated_texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace moxel {
namespace {

constexpr float kFrame = 1.f / 60;

// A sign flipping between four named textures; a neighbour shares its material asset.
struct FlipScene {
  engine::Engine e;
  AnimatedTexture* flip = nullptr;
  engine::MeshRenderer* neighbour = nullptr;
  engine::TexturePtr original;

  // The scene builder captures this object and fills its pointers while Boot runs, so they are
  // ready once the constructor returns.
  explicit FlipScene(bool unscaled) {
    e.scenes.Register(0, "Opening", [this, unscaled](engine::Engine& en) {
      // Both renderers get this same material, so a flip written into the shared asset would show
      // on the neighbour.
      auto shared = std::make_shared<engine::Material>();
      original = Named("original");
      shared->mainTexture = original;
      auto& sign = en.CreateObject("Sign");
      sign.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), shared);
      neighbour =
          &en.CreateObject("Neighbour").AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), shared);
      flip = &sign.AddComponent<AnimatedTexture>();
      flip->unscaledTime = unscaled;
      flip->texture1 = Named("t1");
      flip->texture2 = Named("t2");
      flip->texture3 = Named("t3");
      flip->texture4 = Named("t4");
    });
    e.Boot(0);
  }
  // The name is what the tests compare, so a single pixel is enough.
  static engine::TexturePtr Named(const char* name) {
    auto t = std::make_shared<engine::Texture>(1, 1);
    t->SetName(name);
    return t;
  }
  std::string Shown() const { return flip->material() ? flip->material()->mainTexture->name() : "none"; }
  // The texture shown after each frame, for seconds.
  std::vector<std::string> Record(float seconds) {
    std::vector<std::string> out;
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole
    // number, as 1.3 * 60 may, still gives 78.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      e.RunFrame(kFrame);
      out.push_back(Shown());
    }
    return out;
  }
};

// The sequence of textures with the frame each one first appears on.
std::vector<std::pair<int, std::string>> Changes(const std::vector<std::string>& frames) {
  // Frames are counted from 1 and the first one is an entry in any case: a, a, b gives {1, a}, {3,
  // b}. A list that never changes has one entry, an empty one none.
  std::vector<std::pair<int, std::string>> out;
  for (size_t i = 0; i < frames.size(); ++i)
    if (i == 0 || frames[i] != frames[i - 1]) out.push_back({static_cast<int>(i) + 1, frames[i]});
  return out;
}

TEST(AnimatedTexture, ScaledCycleShowsThreeTexturesForTheFrequencyEach) {
  FlipScene s(false);
  const auto changes = Changes(s.Record(1.3f));
  // Each texture holds for 12 frames, or 0.2 seconds, so changes fall on 12k + 1. The original
  // keeps the first stretch, and t4 has no place in this cycle.
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "original"}, {13, "t1"}, {25, "t2"}, {37, "t3"}, {49, "t1"}, {61, "t2"}, {73, "t3"}};
  EXPECT_EQ(changes, expected);
  EXPECT_EQ(s.neighbour->sharedMaterial()->mainTexture, s.original);  // its own material instance
}

TEST(AnimatedTexture, ScaledCycleStandsStillWhileTheClockIsFrozen) {
  FlipScene s(false);
  s.e.time.SetScale(0);
  // One entry means no change in a whole second, in which a running clock would have made several.
  EXPECT_EQ(Changes(s.Record(1.f)).size(), 1u);
}

TEST(AnimatedTexture, RealTimeCycleGoesBackAndForthOverFourEvenWhenFrozen) {
  FlipScene s(true);
  s.e.time.SetScale(0);
  const auto changes = Changes(s.Record(2.5f));
  std::vector<std::string> order;
  for (auto& [frame, name] : changes) order.push_back(name);
  const std::vector<std::string> expected = {"original", "t1", "t2", "t3", "t4", "t3", "t2",
                                             "t1",       "t2", "t3", "t4", "t3", "t2"};
  EXPECT_EQ(order, expected);
  // Entry 7 is the second t1: one stretch of the original and six steps of 12 frames come before
  // it, so it starts on frame 85.
  EXPECT_EQ(changes[7].first, 12 * 7 + 1);  // a pass of six steps takes 1.2 s
}

TEST(AnimatedTexture, ClearingChangeEndsTheCycleAfterThePassInProgress) {
  struct Case {
    bool unscaled;
    const char* lastShown;
  };
  for (const Case c : {Case{false, "t3"}, Case{true, "t2"}}) {
    FlipScene s(c.unscaled);
    s.Record(0.3f);  // in the middle of the first pass
    s.flip->change = false;
    const auto rest = s.Record(3.f);
    EXPECT_EQ(rest.back(), c.lastShown) << c.unscaled;
    // Frames count from the end of the first 18. The scaled pass ends with t3, first shown on
    // frame 37, which is 19 here; the real-time pass ends with t2 on frame 73, which is 55 here.
    // The rest of the three seconds must bring no further change.
    EXPECT_EQ(Changes(rest).back().first, c.unscaled ? 72 - 18 + 1 : 36 - 18 + 1) << c.unscaled;
  }
}

}  // namespace
}  // namespace moxel
