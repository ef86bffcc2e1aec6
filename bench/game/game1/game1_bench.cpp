// One frame of Game 1 in play, flown by the built-in player, headless (null renderer and audio).
#include <benchmark/benchmark.h>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/autopilot/autopilot.h"
#include "game/content/audio/clip_library.h"
#include "game/flow/persistent_object.h"
#include "game/games/game1/game01_pilot.h"
#include "game/games/game1/game01_scene.h"
#include "game/run/game_manager.h"

namespace {

// Plays the game without a window: systems are added first, then the scenes and the pilot are
// registered, and scene 0 is booted before the game scene is loaded over it. Warm-up frames run
// untimed, and the counters are read from the game manager after the last timed frame.
void BM_Game1FrameInPlay(benchmark::State& state) {
  // Static, so the library is built once per process and the scene lambdas can use it without a
  // capture.
  static const moxel::ClipLibrary clips = moxel::ClipLibrary::Build();
  engine::Engine e;
  e.AddSystem(std::make_unique<engine::UiSystem>(e));
  e.AddSystem(std::make_unique<engine::Physics2DSystem>(e));
  e.AddSystem(std::make_unique<engine::TweenSystem>(e));
  e.AddSystem(std::make_unique<engine::AnimationSystem>(e));
  e.AddSystem(std::make_unique<engine::AudioSystem>(e, engine::AudioBackend::Null));
  e.AddSystem(std::make_unique<engine::RenderSystem>(e, engine::RenderBackend::Null));
  auto& pilot = e.AddSystem(std::make_unique<moxel::Autopilot>(e));
  // The key is the same name the game scene is registered under below.
  pilot.Register("Game_01", [] { return std::make_unique<moxel::Game01Pilot>(); });
  e.scenes.Register(0, "LogoScreen", [](engine::Engine& en) { moxel::BuildPersistentObject(en, clips); });
  e.scenes.Register(3, "Game_01", [](engine::Engine& en) { moxel::BuildGame01Scene(en, clips); });
  e.Boot(0);
  e.LoadSceneNow(3);
  pilot.SetEnabled(true);
  for (int i = 0; i < 60 * 5; ++i) e.RunFrame(1.f / 60);  // into the flight
  for (auto _ : state) e.RunFrame(1.f / 60);
  auto* gm = e.Find("_Master")->GetComponent<moxel::GameManager>();
  state.counters["score"] = gm->currentScore;
  // 0 means the run was no longer in play when timing ended.
  state.counters["playing"] = gm->fsm.Is(moxel::GameManager::States::Play) ? 1 : 0;
}
// A fixed count: 3000 frames are 50 s of game time.
BENCHMARK(BM_Game1FrameInPlay)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
