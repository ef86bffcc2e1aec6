/*
 * Tests how the logo screen reduces a display's shape, what it stores about the display, and which
 * scene it opens next. The ratio is checked by direct calls. The rest runs through Boot, which
 * starts a whole engine on a display of a chosen size and leaves the results in its store.
 */
#include "game/flow/logo_screen.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace moxel {
namespace {

TEST(GetAspectRatio, ReducesCommonDisplays) {
  struct Case {
    float w, h, a, b;
  };
  // Width and height are divided by their greatest common divisor: 1440x2960 share 80, which gives
  // 18:37.
  const Case cases[] = {{1080, 1920, 9, 16}, {720, 1280, 9, 16}, {1440, 2960, 18, 37}, {1080, 2160, 1, 2},
                        {1200, 1920, 5, 8},  {1080, 2340, 6, 13}, {1080, 2280, 9, 19}, {1440, 3120, 6, 13}};
  for (const Case& c : cases) {
    const AspectPair p = LogoScreen::GetAspectRatio(c.w, c.h);
    EXPECT_FLOAT_EQ(p.a, c.a) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(p.b, c.b) << c.w << "x" << c.h;
  }
}

// Boots a start-up scene with only the logo screen on a display of the given size.
struct Boot {
  engine::Engine e;
  Boot(int w, int h, std::function<void(engine::Store&)> seed = nullptr)
      : e(engine::EngineConfig{.seed = 1, .displayWidth = w, .displayHeight = h}) {
    // The store must be filled before e.Boot, which already runs the logo screen's storing: the
    // tests read the sizes without running a frame.
    if (seed) seed(e.store);
    e.scenes.Register(0, "Startup", [](engine::Engine& en) { en.CreateObject("Logo").AddComponent<LogoScreen>(); });
    e.scenes.Register(1, "Opening", [](engine::Engine&) {});
    e.scenes.Register(2, "Menu", [](engine::Engine&) {});
    e.Boot(0);
  }
  int Read(const char* k) { return e.store.Read(k); }
};

TEST(SetResolution, StoresTheSizesAndShapeOfKnownDisplays) {
  struct Case {
    int w, h, lowW, lowH, fix;
  };
  // The low size is 960 high with the width in proportion, so 1440x2960 gives 960 * 18 / 37 = 467.
  // A display under 960 high, such as 480x800, keeps its own size.
  const Case cases[] = {
      {1080, 1920, 540, 960, 0}, {720, 1280, 540, 960, 0}, {1200, 1920, 600, 960, 0},
      {1440, 2960, 467, 960, 1}, {1080, 2160, 480, 960, 1}, {480, 800, 480, 800, 0},
  };
  for (const Case& c : cases) {
    Boot b(c.w, c.h);
    EXPECT_EQ(b.Read("DefaultScreenWidth"), c.w);
    EXPECT_EQ(b.Read("DefaultScreenHeight"), c.h);
    EXPECT_EQ(b.Read("LowScreenWidth"), c.lowW) << c.w << "x" << c.h;
    EXPECT_EQ(b.Read("LowScreenHeight"), c.lowH) << c.w << "x" << c.h;
    EXPECT_EQ(b.Read("AspectRatioFix"), c.fix) << c.w << "x" << c.h;
    EXPECT_EQ(b.Read("PreviousSceneIsLogoScreen"), 1);
  }
}

TEST(SetResolution, UnknownShapesKeepTheEarlierWidthAndClass) {
  for (auto [w, h] : {std::pair{1080, 2340}, std::pair{1080, 2280}}) {
    Boot b(w, h, [](engine::Store& s) {
      s.Write("LowScreenWidth", 123);
      s.Write("AspectRatioFix", 2);
    });
    // No known display gives 123 or 2, so finding them again shows that neither was written.
    EXPECT_EQ(b.Read("LowScreenWidth"), 123);
    EXPECT_EQ(b.Read("AspectRatioFix"), 2);
    EXPECT_EQ(b.Read("LowScreenHeight"), 960);
  }
}

TEST(LoadScene, FirstLaunchGoesToTheOpeningAfterThreeSeconds) {
  Boot b(1080, 1920);
  // 179 frames are 2.98 s, just short of the wait; the three after them reach 3.03 s.
  for (int i = 0; i < 179; ++i) b.e.RunFrame(1.f / 60);
  EXPECT_EQ(b.e.scenes.ActiveIndex(), 0);
  for (int i = 0; i < 3; ++i) b.e.RunFrame(1.f / 60);
  EXPECT_EQ(b.e.scenes.ActiveName(), "Opening");
  EXPECT_EQ(b.Read("GameOverCount"), 0);
  // The value 0 alone would not show that the key was really written.
  EXPECT_EQ(b.e.store.All().count("GameOverCount"), 1u);
}

TEST(LoadScene, LaterLaunchesGoToTheMenu) {
  Boot b(1080, 1920, [](engine::Store& s) { s.Write("GameOverCount", 1); });
  for (int i = 0; i < 185; ++i) b.e.RunFrame(1.f / 60);
  EXPECT_EQ(b.e.scenes.ActiveName(), "Menu");
}

}  // namespace
}  // namespace moxel
