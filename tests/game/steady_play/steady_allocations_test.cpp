// Steady play allocates nothing: a counting allocator in this binary counts heap allocations over
// a few hundred frames of the menu with its game list open, the opening and every game under its
// built-in player, headless as the executable runs and with the screen frame collected for a GPU.
// A few allocations on events (a score, a sound, a spawned obstacle) are fine; storage rebuilt
// every frame is not.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "game/autopilot/autopilot.h"
#include "game/games/game_catalogue.h"
#include "game/menu/main_menu.h"
#include "game/scenes.h"
#include "game/support/headless_game.h"

namespace {
std::atomic<int64_t> gAllocations{0};
}

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return operator new(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
// The non-throwing forms too (temporary buffers of stable sorts use them): every form the program
// calls must come from here, or a sanitizer sees its own allocation freed by ours.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
  return operator new(size, t);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  return std::aligned_alloc(a, (size + a - 1) / a * a);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& t) noexcept {
  return operator new(size, align, t);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace moxel::testing {
namespace {

constexpr int kFrames = 300;
// Average heap allocations a frame allowed in steady play.
constexpr double kBoundPerFrame = 1.5;

struct Game {
  engine::Engine e;
  // drawCollection: the screen frame collected as a GPU would need it (the executable skips it).
  explicit Game(bool drawCollection = false) {
    AddHeadlessSystems(e);
    e.GetSystem<engine::RenderSystem>()->collectHeadlessFrames = drawCollection;
    RegisterScenes(e);
    e.store.Write("GameOverCount", 1);
    e.Boot(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.RunFrame(1.f / 60);
  }
  double AllocationsPerFrame() {
    const int64_t before = gAllocations.load();
    Frames(kFrames);
    return static_cast<double>(gAllocations.load() - before) / kFrames;
  }
};

TEST(SteadyAllocations, MenuWithTheGameListOpen) {
  for (const bool draw : {false, true}) {
    Game g(draw);
    g.e.LoadSceneNow(2);
    g.Frames(1);
    g.e.Find("MainMenu")->GetComponent<MainMenu>()->GUI_Button_ShowPanel(*g.e.Find("Button_GameList"));
    g.Frames(120);
    const double perFrame = g.AllocationsPerFrame();
    std::fprintf(stderr, "Menu%s: %.2f allocations a frame\n", draw ? " drawn" : "", perFrame);
    EXPECT_LE(perFrame, kBoundPerFrame) << "menu" << (draw ? " drawn" : "");
  }
}

TEST(SteadyAllocations, Opening) {
  Game g;
  g.e.LoadSceneNow(1);
  g.Frames(60);
  const double perFrame = g.AllocationsPerFrame();
  std::fprintf(stderr, "Opening: %.2f allocations a frame\n", perFrame);
  EXPECT_LE(perFrame, kBoundPerFrame) << "opening";
}

TEST(SteadyAllocations, EveryGameInPlay) {
  for (const GameInfo& game : Games()) {
    if (!game.pilot) continue;
    for (const bool draw : {false, true}) {
      Game g(draw);
      g.e.LoadSceneNow(game.buildIndex);
      g.e.GetSystem<Autopilot>()->SetEnabled(true);
      g.Frames(60 * 8);
      const double perFrame = g.AllocationsPerFrame();
      EXPECT_LE(perFrame, kBoundPerFrame) << game.sceneName << (draw ? " drawn" : "");
      std::fprintf(stderr, "%s%s: %.2f allocations a frame\n", game.sceneName, draw ? " drawn" : "",
                   perFrame);
    }
  }
}

}  // namespace
}  // namespace moxel::testing
