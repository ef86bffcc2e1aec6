// Identifiers of the online game service's leaderboards and achievements. Their values are
// configuration (config/moxel_config.json, "gameService"), filled at start-up into the engine's
// GameContent.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace moxel {

struct GPGSIds {
  std::string leaderboard_a_tappy_journey;
  std::string leaderboard_sleepy_bird;
  std::string leaderboard_rocky_stream;
  std::string leaderboard_to_the_moon;
  std::string leaderboard_above_the_clouds;
  std::string leaderboard_cool_cool_slide;
  std::string leaderboard_total_score;
  std::string achievement_a_tappy_journey_master;
  std::string achievement_sleepy_bird_master;
  std::string achievement_rocky_stream_master;
  std::string achievement_to_the_moon_master;
  std::string achievement_above_the_clouds_master;
  std::string achievement_cool_cool_slide_master;
  std::string achievement_hardcore_gamer;
  std::string achievement_the_1000_attemps;
  std::string achievement_first_steps;
  std::string achievement_serious_gamer;

  // Every identifier with its name, for loading and for naming identifiers in the trace.
  std::vector<std::pair<const char*, std::string*>> All();
  std::vector<std::pair<const char*, const std::string*>> All() const;
  // The identifier's name for a value ("" when unknown).
  std::string NameOf(const std::string& id) const;

  // The identifiers of the engine's configuration.
  static const GPGSIds& Of(const engine::Engine& engine);
};

}  // namespace moxel
