// A test mini-game: the shared game-scene interface and run manager, and a behaviour that scores
// and ends the run on command, so the run manager is tested without a real game.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/run/game_manager.h"

namespace moxel::testing {

class RunHarness {
 public:
  RunHarness() = default;
  // A run on a phone display of another size.
  RunHarness(int displayWidth, int displayHeight)
      : e{engine::EngineConfig{.seed = 7, .displayWidth = displayWidth, .displayHeight = displayHeight}} {}

  engine::Engine e{engine::EngineConfig{.seed = 7}};
  GameManager* gm = nullptr;
  std::vector<nlohmann::json> events;

  // Boots the persistent object, then the test game as "Game_01" (build index 3) on a store
  // seeded by seed.
  void Boot(const std::function<void(engine::Store&)>& seed = nullptr);
  void Frames(int n);
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // A press and its release on a display point, or on a named UI element.
  void TapAt(engine::Vec2 p);
  void Tap(const std::string& element);
  // Waits for the ready screen and taps the play field: the run is then in Play.
  void StartRun();
  void Score(int points);
  void EndRun();
  // Starts a run, scores, ends it and waits for the results to slide in.
  void EndWith(int score);
  // Frames until the results count has finished (bounded).
  void FinishCount();
  // Events of a kind, optionally filtered by a field value.
  std::vector<nlohmann::json> Events(const std::string& ev) const;
  std::vector<std::string> SoundsPlayed() const;
  bool Played(const std::string& clip) const;
  long TimesPlayed(const std::string& clip) const;
  int Read(const char* key) const { return e.store.Read(key); }
};

class RunFixture : public ::testing::Test, public RunHarness {};

}  // namespace moxel::testing
