// Identifiers of the online game service's leaderboards and achievements. Their values are
// configuration (config/moxel_config.json, "gameService"), filled once at start-up.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace moxel {

struct GPGSIds {
  static inline std::string leaderboard_a_tappy_journey;
  static inline std::string leaderboard_sleepy_bird;
  static inline std::string leaderboard_rocky_stream;
  static inline std::string leaderboard_to_the_moon;
  static inline std::string leaderboard_above_the_clouds;
  static inline std::string leaderboard_cool_cool_slide;
  static inline std::string leaderboard_total_score;
  static inline std::string achievement_a_tappy_journey_master;
  static inline std::string achievement_sleepy_bird_master;
  static inline std::string achievement_rocky_stream_master;
  static inline std::string achievement_to_the_moon_master;
  static inline std::string achievement_above_the_clouds_master;
  static inline std::string achievement_cool_cool_slide_master;
  static inline std::string achievement_hardcore_gamer;
  static inline std::string achievement_the_1000_attemps;
  static inline std::string achievement_first_steps;
  static inline std::string achievement_serious_gamer;

  // Every constant with its name, for loading and for naming identifiers in the trace.
  static const std::vector<std::pair<const char*, std::string*>>& All();
  // The constant's name for an identifier value ("" when unknown).
  static std::string NameOf(const std::string& id);
};

}  // namespace moxel
