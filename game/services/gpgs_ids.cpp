#include "game/services/gpgs_ids.h"

namespace moxel {

const std::vector<std::pair<const char*, std::string*>>& GPGSIds::All() {
  static const std::vector<std::pair<const char*, std::string*>> all = {
      {"leaderboard_a_tappy_journey", &leaderboard_a_tappy_journey},
      {"leaderboard_sleepy_bird", &leaderboard_sleepy_bird},
      {"leaderboard_rocky_stream", &leaderboard_rocky_stream},
      {"leaderboard_to_the_moon", &leaderboard_to_the_moon},
      {"leaderboard_above_the_clouds", &leaderboard_above_the_clouds},
      {"leaderboard_cool_cool_slide", &leaderboard_cool_cool_slide},
      {"leaderboard_total_score", &leaderboard_total_score},
      {"achievement_a_tappy_journey_master", &achievement_a_tappy_journey_master},
      {"achievement_sleepy_bird_master", &achievement_sleepy_bird_master},
      {"achievement_rocky_stream_master", &achievement_rocky_stream_master},
      {"achievement_to_the_moon_master", &achievement_to_the_moon_master},
      {"achievement_above_the_clouds_master", &achievement_above_the_clouds_master},
      {"achievement_cool_cool_slide_master", &achievement_cool_cool_slide_master},
      {"achievement_hardcore_gamer", &achievement_hardcore_gamer},
      {"achievement_the_1000_attemps", &achievement_the_1000_attemps},
      {"achievement_first_steps", &achievement_first_steps},
      {"achievement_serious_gamer", &achievement_serious_gamer},
  };
  return all;
}

std::string GPGSIds::NameOf(const std::string& id) {
  if (id.empty()) return "";
  for (auto& [name, value] : All())
    if (*value == id) return name;
  return "";
}

}  // namespace moxel
