/*
 * Prepares the graphics sizes at launch, then picks the next scene. OnCreate stores the display
 * measurements and the previous-scene flags, and OnStart begins the timed sequence that leaves
 * this scene. Displays taller than 960 get a reduced size, found by looking up their reduced
 * aspect ratio in a short table; others keep their own size.
 */
#include "game/flow/logo_screen.h"

#include <cfenv>
#include <cmath>

#include "engine/core/engine.h"

namespace moxel {

namespace {

struct Shape {
  float a, b;
  int lowWidth;
  int aspectFix;
};

// Known display shapes: the reduced pair, the "performance" width at a height of 960, the class.
constexpr Shape kShapes[] = {
    {3, 4, 720, 0},  {2, 3, 640, 0},   {5, 8, 600, 0},   {3, 5, 576, 0},      {9, 16, 540, 0},
    {1, 2, 480, 1},  {56, 115, 467, 1}, {18, 37, 467, 1}, {100, 217, 443, 2},
};

// Round half to even (the default floating-point rounding mode).
double RoundEven(double v) { return std::nearbyint(v); }

}  // namespace

// Tries growing multipliers until the ratio times m is whole to two decimals. For 1080 x 1920 the
// ratio is 0.5625 and m = 16 gives 9, hence 9 : 16. If no m fits, the result is the plain ratio
// over 1.
AspectPair LogoScreen::GetAspectRatio(float x, float y) {
  // nearbyint obeys the current rounding mode, so the mode is set for the loop and restored before
  // returning.
  const int savedMode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float r = x / y;
  AspectPair result{r, 1};
  for (int m = 1; m <= 100000; ++m) {
    const float v = r * static_cast<float>(m);
    const double two = RoundEven(static_cast<double>(v) * 100.0) / 100.0;
    if (two == RoundEven(static_cast<double>(v))) {
      result = {static_cast<float>(two), static_cast<float>(m)};
      break;
    }
  }
  std::fesetround(savedMode);
  return result;
}

void LogoScreen::OnCreate() {
  SetResolution();
  auto& store = engine().store;
  store.Write("PreviousSceneIsGame", 0);
  store.Write("PreviousSceneIsOpening", 0);
  store.Write("PreviousSceneIsLogoScreen", 1);
}

void LogoScreen::OnStart() { StartSequence(LoadScene()); }

void LogoScreen::SetResolution() {
  auto& store = engine().store;
  const auto& screen = engine().screen;
  const int w = screen.DisplayWidth(), h = screen.DisplayHeight();
  store.Write("DefaultScreenHeight", h);
  store.Write("DefaultScreenWidth", w);
  if (h > 960) {
    const AspectPair p = GetAspectRatio(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    store.Write("LowScreenHeight", 960);
    for (const Shape& s : kShapes) {
      const float da = p.a - s.a, db = p.b - s.b;
      // The tolerance is tiny next to the whole numbers compared, so this amounts to equality.
      // Without a match, LowScreenWidth and AspectRatioFix are not written.
      if (da * da + db * db < 1e-10f) {
        store.Write("LowScreenWidth", s.lowWidth);
        store.Write("AspectRatioFix", s.aspectFix);
        break;
      }
    }
  } else {
    store.Write("LowScreenHeight", h);
    store.Write("LowScreenWidth", w);
    store.Write("AspectRatioFix", 0);
  }
}

engine::Sequence LogoScreen::LoadScene() {
  co_await engine::Wait{3.f};
  auto& store = engine().store;
  if (store.Read("GameOverCount") < 1) {
    store.Write("GameOverCount", 0);
    co_await engine().scenes.LoadSceneAsync(1);
  } else {
    co_await engine().scenes.LoadSceneAsync(2);
  }
}

}  // namespace moxel
