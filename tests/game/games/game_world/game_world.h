// One game's real scene in a headless engine, as its tests drive it: the logo scene's objects
// that live across scenes first, then the game's scene, with every trace event kept.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/run/game_manager.h"

namespace moxel::testing {

struct GameWorld {
  using Build = std::function<void(engine::Engine&)>;
  // The game of the catalogue's row `number`, built by its own builder unless `build` is given.
  // The scene itself is built by Load(), so a test may write settings it reads first.
  GameWorld(int number, uint64_t seed, Build build = nullptr);

  engine::Engine e;
  GameManager* gm = nullptr;
  std::vector<nlohmann::json> events;

  // Builds the game's scene (again) and finds its run manager; the events stay.
  void Load();
  void Frames(int n);
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Waits on the ready screen, taps `at` and runs `frames`: the run is in play.
  void StartRun(engine::Vec2 at = {540, 1500}, int frames = 1);
  // Sounds started (played or one-shot) with this clip, and stops of this source.
  int Sounds(const std::string& clip) const;
  int Stops(const std::string& source) const;

 private:
  int buildIndex_;
};

}  // namespace moxel::testing
