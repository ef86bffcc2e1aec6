/*
 * Pairs each identifier field with its name in one table, which serves both for filling the values
 * and for looking a name up from a value. The const All and NameOf are built on that same table,
 * so a field missing from it can be neither listed nor named.
 */
#include "game/services/gpgs_ids.h"

#include "game/content/game_content/game_content.h"

namespace moxel {

// The pointers lead into this object: writing through them sets the fields, and they are valid
// only as long as it lives.
std::vector<std::pair<const char*, std::string*>> GPGSIds::All() {
  return {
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
}

std::vector<std::pair<const char*, const std::string*>> GPGSIds::All() const {
  std::vector<std::pair<const char*, const std::string*>> all;
  // The cast merely reuses the table above; nothing is written, and the pointers go out as const
  // again.
  for (auto& [name, value] : const_cast<GPGSIds*>(this)->All()) all.emplace_back(name, value);
  return all;
}

const GPGSIds& GPGSIds::Of(const engine::Engine& engine) { return GameContent::Of(engine).config.ids; }

std::string GPGSIds::NameOf(const std::string& id) const {
  // Unfilled fields are empty too, so without this an empty value would take the name of the first
  // of them. If two fields share a value, the earlier table entry wins.
  if (id.empty()) return "";
  for (auto& [name, value] : All())
    if (*value == id) return name;
  return "";
}

}  // namespace moxel
